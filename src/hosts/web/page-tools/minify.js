// Minifies the page's scripts in place: node minify.js FILE...
// Only names local to a script are shortened. The scripts share their top-level names with each
// other and with the program's start (Module, varnokApp, instantiateStreamedWasm, the tests'
// Module.FS), so those stay; the program's start, varnok-page.js, keeps no name but Module.
'use strict';

const fs = require('fs');
const path = require('path');
const { minify } = require('terser');

async function minifyFile(file) {
    const ownStart = path.basename(file) === 'varnok-page.js';
    const result = await minify(fs.readFileSync(file, 'utf8'), {
        ecma: 2020,
        toplevel: ownStart,
        compress: { passes: 2 },
        mangle: { reserved: ['Module'] },
        format: { comments: false },
    });
    fs.writeFileSync(file, result.code);
}

(async function () {
    for (const file of process.argv.slice(2)) {
        await minifyFile(file);
    }
})().catch(function (error) {
    console.error(error);
    process.exit(1);
});
