// The drives as a whole: kept for good (persistent storage, so the browser does not evict them
// to free space), downloaded as one zip file, and restored from such a zip. The zip holds A/,
// B/, C/ and D/ with each drive's files; the recovery file is not in it.
'use strict';

function makeBackup(notice) {
    const letters = ['A', 'B', 'C', 'D'];

    function persist() {
        if (navigator.storage && navigator.storage.persist) {
            navigator.storage.persist().catch(function () {});
        }
    }

    // drive(letter) gives { names(), read(name) }.
    function zipOf(drive) {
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
    function restore(bytes, drive) {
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

    return { persist: persist, zipOf: zipOf, restore: restore };
}
