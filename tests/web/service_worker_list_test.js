// The service worker of each built page keeps every file of its directory for offline use, and
// nothing else: its list is the directory's files (the worker's own script aside, and './' for the
// page itself), and its version is stamped. A file copied in after the stamp, as the zip library
// once was on a fresh build, would be missing offline.
// Usage: node service_worker_list_test.js PAGE-DIR...
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');

let failed = 0;
for (const dir of process.argv.slice(2)) {
    try {
        const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
        const list = worker.match(/const files = \[([^\]]*)\];/);
        assert.ok(list, 'sw.js has a list of files');
        const listed = JSON.parse('[' + list[1].replace(/'/g, '"') + ']');
        const present = fs.readdirSync(dir).filter((name) => name !== 'sw.js').sort();
        assert.deepStrictEqual(listed, ['./', ...present]);
        assert.match(worker, /const version = '[0-9a-f]{16}';/);
        console.log('ok   ' + dir);
    } catch (error) {
        failed += 1;
        console.log('FAIL ' + dir + ': ' + error.message);
    }
}
process.exit(failed === 0 ? 0 : 1);
