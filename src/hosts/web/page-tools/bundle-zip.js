// Writes the page's zip library: of fflate's module build only what backup.js calls (zipSync,
// unzipSync), as the global fflate that it loads at first use, minified.
// node bundle-zip.js FFLATE-ESM-BROWSER-JS OUTPUT
'use strict';

const fs = require('fs');
const { minify } = require('terser');

const used = ['zipSync', 'unzipSync'];

(async function () {
    const source = fs.readFileSync(process.argv[2], 'utf8')
        .replace(/^export \{[^}]*\};?$/gm, '')
        .replace(/^export (?=var |function |const |let |class )/gm, '');
    if (/^\s*(export|import)\b/m.test(source)) {
        throw new Error('fflate has module statements this bundler does not know');
    }
    const wrapped = '(function () {\n' + source + '\nwindow.fflate = { ' + used.join(', ') +
        ' };\n})();\n';
    const result = await minify(wrapped, { ecma: 2020, compress: { passes: 2 }, mangle: true,
                                           format: { comments: /license|copyright/i } });
    fs.writeFileSync(process.argv[3], result.code);
})().catch(function (error) {
    console.error(error);
    process.exit(1);
});
