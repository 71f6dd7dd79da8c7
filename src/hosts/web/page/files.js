// Files from the desktop into a drive: a name the program can open (8.3, upper case), or a notice
// that says why not; a name already in the drive asks whether to replace the file, keep both, or
// put nothing in. Nothing is replaced unasked.
'use strict';

// The name as the drive keeps it ({ name }), or why it cannot be one ({ refused }).
function driveName(given) {
    const name = given.toUpperCase();
    if (/[/\\:]/.test(name)) {
        return { refused: given + ': a drive has no folders' };
    }
    if (/[^\x21-\x7e]/.test(name)) {
        return { refused: given + ': only letters A to Z, digits and signs, no blanks or ' +
                 'accented letters' };
    }
    if (/["*+,;<=>?[\]|]/.test(name)) {
        return { refused: given + ': the signs " * + , ; < = > ? [ ] | are not allowed' };
    }
    const parts = name.split('.');
    if (parts.length > 2 || !parts[0]) {
        return { refused: given + ': a name and at most one extension' };
    }
    if (parts[0].length > 8 || (parts.length === 2 && (parts[1].length > 3 || !parts[1]))) {
        return { refused: given + ': at most 8 characters, a dot and 3 more' };
    }
    return { name: name };
}

// A name not yet taken, by a number at the end of the name's first part: VNK-ART.LED,
// VNK-AR~1.LED, VNK-AR~2.LED...
function freeName(name, taken) {
    const dot = name.indexOf('.');
    const stem = dot < 0 ? name : name.slice(0, dot);
    const extension = dot < 0 ? '' : name.slice(dot);
    for (let number = 1; number < 100000; ++number) {
        const tail = '~' + number;
        const candidate = stem.slice(0, 8 - tail.length) + tail + extension;
        if (!taken.includes(candidate)) {
            return candidate;
        }
    }
    return null;
}

// put(name, bytes) writes into the drive, names() lists it; done() once all are in (or not).
function makeFilesIn(notice) {
    const byId = function (id) { return document.getElementById(id); };
    let asking = Promise.resolve();

    // One question at a time: 'replace', 'both' or 'cancel'.
    function ask(name) {
        const box = byId('file-question');
        byId('file-question-text').textContent = 'Drive already has ' + name + '.';
        box.hidden = false;
        byId('file-keep-both').focus();
        return new Promise(function (answered) {
            const answer = function (choice) {
                box.hidden = true;
                box.onkeydown = null;
                answered(choice);
            };
            byId('file-replace').onclick = function () { answer('replace'); };
            byId('file-keep-both').onclick = function () { answer('both'); };
            byId('file-cancel').onclick = function () { answer('cancel'); };
            // The question's keys are its own, not the editor's.
            box.onkeydown = function (event) {
                event.stopPropagation();
                if (event.key === 'Escape') {
                    answer('cancel');
                } else if ((event.key === 'Enter' || event.key === ' ') &&
                           event.target.tagName === 'BUTTON') {
                    event.preventDefault();
                    event.target.click();
                }
            };
        });
    }

    function putOne(drive, file, bytes) {
        const fitted = driveName(file.name);
        if (fitted.refused) {
            notice('Not put into drive ' + drive.letter + ': ' + fitted.refused + '.');
            return Promise.resolve();
        }
        const name = fitted.name;
        if (!drive.names().includes(name)) {
            drive.put(name, bytes);
            return Promise.resolve();
        }
        asking = asking.then(function () { return ask(drive.letter + ': ' + name); })
            .then(function (choice) {
                if (choice === 'replace') {
                    drive.put(name, bytes);
                } else if (choice === 'both') {
                    const other = freeName(name, drive.names());
                    drive.put(other, bytes);
                    notice(file.name + ' put into drive ' + drive.letter + ' as ' + other + '.');
                } else {
                    notice(name + ' was not put into drive ' + drive.letter + '.');
                }
            });
        return asking;
    }

    return {
        put: function (drive, fileList) {
            const files = Array.from(fileList);
            return Promise.all(files.map(function (file) {
                return file.arrayBuffer().then(function (buffer) {
                    return putOne(drive, file, new Uint8Array(buffer));
                });
            }));
        },
    };
}
