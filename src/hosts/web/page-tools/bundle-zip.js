// Writes the page's zip library: of fflate's module build only what the page's scripts call
// (fflate.NAME in any of them), as the global fflate that backup.js loads at first use, minified.
// node bundle-zip.js FFLATE-ESM-BROWSER-JS PAGE-SCRIPTS-DIR OUTPUT
'use strict';

const fs = require('fs');
const path = require('path');
const { minify } = require('terser');

function usedNames(dir) {
    const names = new Set();
    for (const file of fs.readdirSync(dir).filter((name) => name.endsWith('.js'))) {
        const text = fs.readFileSync(path.join(dir, file), 'utf8');
        // fflate.js in quotes is the library's file name, not a call.
        for (const match of text.matchAll(/\bfflate\.([A-Za-z_$][\w$]*)\b(?!['"])/g)) {
            names.add(match[1]);
        }
    }
    return [...names].sort();
}

// The module's export statements dropped, its declarations kept: one script of plain functions.
function withoutModuleSyntax(source) {
    const plain = source.replace(/^export \{[^}]*\};?$/gm, '')
        .replace(/^export (?=var |function |const |let |class )/gm, '');
    if (/^\s*(export|import)\b/m.test(plain)) {
        throw new Error('fflate has module statements this bundler does not know');
    }
    return plain;
}

(async function () {
    const [library, pageDir, output] = process.argv.slice(2);
    const source = withoutModuleSyntax(fs.readFileSync(library, 'utf8'));
    const used = usedNames(pageDir);
    if (used.length === 0) {
        throw new Error('no page script calls fflate');
    }
    // A name the library lacks fails here, not in the user's browser.
    for (const name of used) {
        if (!new RegExp(`^(?:function|var|const|let|class) ${name}\\b`, 'm').test(source)) {
            throw new Error(`fflate declares no ${name}`);
        }
    }
    const wrapped = '(function () {\n' + source + '\nwindow.fflate = { ' + used.join(', ') +
        ' };\n})();\n';
    const result = await minify(wrapped, { ecma: 2020, compress: { passes: 2 }, mangle: true,
                                           format: { comments: /license|copyright/i } });
    fs.writeFileSync(output, result.code);
})().catch(function (error) {
    console.error(error);
    process.exit(1);
});
