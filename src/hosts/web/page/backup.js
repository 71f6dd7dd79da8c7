// The drives as a whole: kept for good (persistent storage, so the browser does not evict them
// to free space), downloaded as one zip file, and restored from such a zip. The zip holds A/,
// B/, C/ and D/ with each drive's files; the recovery file is not in it. The zip library is
// loaded at its first use, not with the page.
'use strict';

function makeBackup(notice) {
    const letters = ['A', 'B', 'C', 'D'];
    let zipLibrary = null;

    function withZip() {
        if (!zipLibrary) {
            zipLibrary = new Promise(function (loaded, failed) {
                const script = document.createElement('script');
                script.src = 'fflate.js';
                script.onload = function () { loaded(window.fflate); };
                script.onerror = function () {
                    zipLibrary = null;
                    failed(new Error('the zip library could not be loaded'));
                };
                document.head.appendChild(script);
            });
        }
        return zipLibrary;
    }

    function persist() {
        if (navigator.storage && navigator.storage.persist) {
            navigator.storage.persist().catch(function () {});
        }
    }

    // drive(letter) gives { names(), read(name) }.
    function zipOf(fflate, drive) {
        const entries = {};
        for (const letter of letters) {
            const files = {};
            for (const name of drive(letter).names()) {
                files[name] = drive(letter).read(name);
            }
            entries[letter] = files;
        }
        return fflate.zipSync(entries, { level: 6 });
    }

    // Only the four drives' own files, by names a drive can hold: anything else in the zip is
    // named in the notice and left out. Files of the same name are replaced: the zip is the
    // drives as they were.
    function restore(fflate, bytes, drive) {
        let entries;
        try {
            entries = fflate.unzipSync(bytes);
        } catch (error) {
            notice('Not a zip file of the drives: ' + error.message);
            return 0;
        }
        const skipped = [];
        let restored = 0;
        for (const [path, content] of Object.entries(entries)) {
            const parts = path.split('/');
            if (parts.length === 2 && parts[1] === '') {
                continue; // a folder's own entry
            }
            const fitted = parts.length === 2 && letters.includes(parts[0]) ? driveName(parts[1])
                : { refused: path };
            if (fitted.refused || fitted.name !== parts[1]) {
                skipped.push(path);
                continue;
            }
            drive(parts[0]).put(parts[1], content);
            restored += 1;
        }
        notice(restored + ' files restored into the drives' +
               (skipped.length ? '; left out: ' + skipped.join(', ') : '') + '.');
        return restored;
    }

    const failed = function (error) { notice(error.message); };
    return {
        persist: persist,
        // Promises of the zip's bytes, and of the number of files restored.
        zipOf: function (drive) {
            return withZip().then(function (fflate) { return zipOf(fflate, drive); }, failed);
        },
        restore: function (bytes, drive) {
            return withZip().then(function (fflate) { return restore(fflate, bytes, drive); },
                                  failed);
        },
    };
}
