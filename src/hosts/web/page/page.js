// The page around the editor's screen: it hands key events to the program, shows its screen on
// the canvas, keeps the drives in IndexedDB, and offers files in and out. The program reaches it
// through Module.varnokPage (src/hosts/web/page_bridge.cpp). Who writes the drives is drives.js's
// business, files from the desktop files.js's, the zip backup backup.js's.
'use strict';

var Module = (function () {
    const canvas = document.getElementById('screen');
    const stage = document.getElementById('stage');
    // Desynchronized: the canvas hands its frames to the compositor itself, without a frame of
    // the whole page, so a blink costs the browser a fraction of a main-thread repaint. The
    // pixels are the same.
    const graphics = canvas.getContext('2d', { desynchronized: true });
    const events = [];
    const shiftHeld = { ShiftLeft: false, ShiftRight: false };
    const drivesRoot = { path: null };
    let wake = null;
    let syncing = false;
    let syncAgain = false;
    let fs = null;
    let drivesListed = '';
    const syncWaiters = []; // called once the syncs under way are done
    let store = null; // store.js: the drives' files in IndexedDB
    let unsaved = false;

    // Bits of the held modifiers: 1 left Shift, 2 right Shift, 4 Ctrl, 8 Alt.
    function heldBits(event) {
        let left = shiftHeld.ShiftLeft;
        if (event.shiftKey && !left && !shiftHeld.ShiftRight) {
            left = true; // a Shift pressed before the page had the focus
        }
        return (left ? 1 : 0) | (shiftHeld.ShiftRight ? 2 : 0) | (event.ctrlKey ? 4 : 0) |
            (event.altKey ? 8 : 0);
    }

    // Moves of the pointer that the program has not read yet are one move: only where it is
    // now matters.
    function queue(event) {
        const last = events[events.length - 1];
        if (last && last.code === 'Pointer' && event.code === 'Pointer' &&
            last.key.startsWith('move ') && event.key.startsWith('move ')) {
            events.pop();
        }
        events.push(event);
        page.idle = false;
        if (wake) {
            wake();
        }
    }

    function download(bytes, name) {
        const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
        const link = document.createElement('a');
        link.href = url;
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    }

    function notice(text) {
        document.getElementById('notice').textContent = text;
    }

    function layout() {
        fitScreen(canvas, stage);
    }

    // Writes of the program reach IndexedDB at once: every closed, renamed or removed file
    // under the drives starts a sync (one at a time; another follows if more came meanwhile).
    function syncDrives(then) {
        if (then) {
            syncWaiters.push(then);
        }
        if (store === null) {
            // Hidden or taken over before the drives were loaded: nothing of them to keep yet.
            syncWaiters.splice(0).forEach(function (waiter) { waiter(); });
            return;
        }
        if (!keeper.writing()) {
            listDrives();
            syncWaiters.splice(0).forEach(function (waiter) { waiter(); });
            return;
        }
        if (syncing) {
            syncAgain = true;
            return;
        }
        syncing = true;
        const synced = function (error) {
            syncing = false;
            page.synced += 1;
            // A sync that failed leaves its changes to the next one; said unless that follows.
            if (error && !syncAgain) {
                notice('The drives could not be kept in the browser: ' + error);
            }
            if (syncAgain) {
                syncAgain = false;
                syncDrives();
            } else {
                listDrives();
                syncWaiters.splice(0).forEach(function (waiter) { waiter(); });
            }
        };
        store.flush().then(function () { synced(null); }, synced);
    }

    // The program's fsync waits for nothing (the drives are plain memory files): the close,
    // rename or removal of a file under the drives syncs it after.
    function watchWrites() {
        store.watch(function (path) {
            if (keeper.isSession(path)) {
                keeper.sessionWritten(fs); // the recovery file is written whole, then renamed
            }
            syncDrives();
        });
    }

    function driveFiles(letter) {
        const directory = drivesRoot.path + '/' + letter;
        try {
            return fs.readdir(directory).filter(function (name) {
                return name !== '.' && name !== '..' && !name.startsWith('.') &&
                    fs.isFile(fs.stat(directory + '/' + name).mode);
            }).sort();
        } catch (error) {
            return [];
        }
    }

    // The list is made again only when a name or a size changed: a sync of the recovery file
    // alone leaves the page as it is.
    function listDrives() {
        const drives = ['A', 'B', 'C', 'D'].map(function (letter) {
            const files = driveFiles(letter);
            const sizes = files.map(function (name) {
                return fs.stat(drivesRoot.path + '/' + letter + '/' + name).size;
            });
            return { letter: letter, files: files, sizes: sizes };
        });
        const listed = JSON.stringify(drives);
        if (listed === drivesListed) {
            return;
        }
        drivesListed = listed;
        const list = document.getElementById('drives');
        list.textContent = '';
        for (const drive of drives) {
            const letter = drive.letter;
            const files = drive.files;
            const heading = document.createElement('h3');
            heading.textContent = 'Drive ' + letter + (files.length ? '' : ' (empty)');
            list.appendChild(heading);
            const table = document.createElement('table');
            for (const [index, name] of files.entries()) {
                const path = drivesRoot.path + '/' + letter + '/' + name;
                const row = table.insertRow();
                const link = document.createElement('a');
                link.href = '#';
                link.textContent = name;
                link.title = 'Download ' + name;
                link.dataset.path = path;
                link.addEventListener('click', function (event) {
                    event.preventDefault();
                    download(fs.readFile(path), name);
                });
                row.insertCell().appendChild(link);
                const size = row.insertCell();
                size.textContent = drive.sizes[index] + ' B';
                row.insertCell().appendChild(deleteButton(letter, name));
                if (/^VNK-ART\.[^.]+$/i.test(name)) {
                    const picture = document.createElement('a');
                    picture.href = '#';
                    picture.textContent = 'PNG';
                    picture.title = 'The whole drawing as a picture';
                    picture.dataset.picture = path;
                    picture.addEventListener('click', function (event) {
                        event.preventDefault();
                        exportDrawing(path, name);
                    });
                    row.insertCell().appendChild(picture);
                }
            }
            list.appendChild(table);
        }
    }

    // The export runs to its end inside the call; under Asyncify ccall hands back a promise that
    // need not settle while the editor waits, so the picture itself says whether it was made.
    function exportDrawing(path, name) {
        const output = '/tmp/' + name + '.PNG';
        Module.ccall('varnok_export_drawing', 'number', ['string', 'string'], [path, output]);
        let picture = null;
        try {
            picture = fs.readFile(output);
            fs.unlink(output);
        } catch (error) {
            notice(name + ' could not be turned into a picture (see the console)');
            return;
        }
        download(picture, name + '.PNG');
    }

    function deleteButton(letter, name) {
        const button = document.createElement('button');
        button.textContent = 'Delete';
        button.title = 'Delete ' + name + ' from drive ' + letter;
        button.dataset.delete = letter + '/' + name;
        button.addEventListener('click', function () {
            if (confirm('Delete ' + name + ' from drive ' + letter + '?')) {
                fs.unlink(drivesRoot.path + '/' + letter + '/' + name);
            }
        });
        return button;
    }

    // A drive as files.js and backup.js see it.
    function drive(letter) {
        const directory = drivesRoot.path + '/' + letter;
        return {
            letter: letter,
            names: function () { return driveFiles(letter); },
            read: function (name) { return fs.readFile(directory + '/' + name); },
            put: function (name, bytes) { fs.writeFile(directory + '/' + name, bytes); },
        };
    }

    // Files from the desktop go into the drive chosen (files.js says under which name).
    function putFiles(fileList) {
        const letter = document.getElementById('upload-drive').value;
        return filesIn.put(drive(letter), fileList).then(function () {
            syncDrives();
            page.filesPut += 1;
        });
    }

    // The pointer over the canvas, in pixels of the 320 x 200 screen.
    function screenPoint(event) {
        const box = canvas.getBoundingClientRect();
        const x = Math.floor((event.clientX - box.left) / box.width * 320);
        const y = Math.floor((event.clientY - box.top) / box.height * 200);
        return Math.min(319, Math.max(0, x)) + ' ' + Math.min(199, Math.max(0, y));
    }

    function pointer(action) {
        queue({ code: 'Pointer', key: action, held: 0 });
    }

    const panel = makePanel(queue, function () { canvas.focus(); });
    const pageKeys = makePageKeys(canvas);
    const keeper = makeDriveKeeper(notice);
    // The drives are owned and read while the program compiles, so that neither waits for the
    // other; they go into its file system once it runs. Read only once owned: a tab taking the
    // drives over reads them after the other tab's last sync.
    const drivesOwned = keeper.own();
    function readDrives(root) {
        const driveStore = makeDriveStore(root);
        const records = drivesOwned.then(function () { return driveStore.read(); });
        records.catch(function () {}); // said when the program loads them
        return { root: root, store: driveStore, records: records };
    }
    const drivesRead = readDrives('/varnok'); // where page_bridge.cpp mounts them
    const filesIn = makeFilesIn(notice);
    const backup = makeBackup(notice);

    function toggleFullScreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen();
            return;
        }
        stage.requestFullscreen().then(function () {
            // Keyboard Lock gives the editor Ctrl-T and the other keys the browser keeps.
            if (navigator.keyboard && navigator.keyboard.lock) {
                navigator.keyboard.lock().catch(function () {});
            }
        }).catch(function () {});
    }

    const page = {
        idle: false,   // the program waits for a key, with none unread
        waits: 0,      // how many waits it began
        synced: 0,     // syncs of the drives done
        filesPut: 0,   // files put into a drive
        exitCode: null, // once the program ended
        firstFrameAt: null,
        jobs: 0,
        get syncing() { return syncing || syncAgain; },

        ownDrives: function () {
            return drivesOwned;
        },
        // The stored files into the folder the program sees as its drives.
        loadDrives: function (root) {
            fs = Module.FS;
            const read = root === drivesRead.root ? drivesRead : readDrives(root);
            store = read.store;
            store.attach(fs);
            return read.records.then(function (records) {
                return store.apply(records);
            }).then(function (unread) {
                if (unread.length) {
                    notice('Not read from the browser\'s store (damaged): ' + unread.join(', '));
                }
            }, function (error) {
                keeper.unread('The drives could not be read from the browser (' + error + ')');
            });
        },
        drivesMounted: function (root) {
            drivesRoot.path = root;
            backup.persist();
            watchWrites();
            keeper.takeUpSession(fs); // newer than the stored one: kept at the next sync
            listDrives();
        },
        waitForEvent: function (ms, forKey) {
            page.waits += 1;
            page.idle = false;
            return new Promise(function (resolve) {
                let timer = null;
                // Even a wait of no time can be woken: a page that closes runs no more timers,
                // and the program must still see its "keep" event.
                wake = done;
                if (events.length || ms === 0) {
                    timer = setTimeout(done, 0);
                    return;
                }
                page.idle = forKey;
                timer = ms > 0 ? setTimeout(done, ms) : null;
                function done() {
                    wake = null;
                    page.idle = false;
                    if (timer !== null) {
                        clearTimeout(timer);
                    }
                    resolve();
                }
            });
        },
        nextEvent: function () {
            return events.shift();
        },
        present: function (pixels, screenWidth, screenHeight, x, y, width, height) {
            if (page.firstFrameAt === null) {
                page.firstFrameAt = performance.now(); // from the navigation's start
                document.getElementById('loading').hidden = true;
            }
            if (canvas.width !== screenWidth || canvas.height !== screenHeight) {
                canvas.width = screenWidth;
                canvas.height = screenHeight;
                layout();
            }
            graphics.putImageData(new ImageData(pixels, width, height), x, y);
        },
        showPanel: function (update) {
            if (update.drawing) {
                unsaved = Boolean(update.drawing.unsaved);
            }
            panel.show(update);
        },
        setTitle: function (text) {
            document.title = text;
        },
        showNotice: notice,
        offerDownload: function (path, name) {
            download(fs.readFile(path), name);
            fs.unlink(path);
        },
        offerPrintJob: function (stream, preview, number) {
            const jobs = document.getElementById('jobs');
            if (page.jobs === 0) {
                jobs.textContent = '';
            }
            page.jobs = number;
            const entry = document.createElement('div');
            const title = document.createElement('p');
            title.textContent = 'Job ' + number + ': ';
            const bytes = fs.readFile(stream);
            const streamName = 'PRINT-' + number + '.BIN';
            const streamLink = document.createElement('a');
            streamLink.href = URL.createObjectURL(new Blob([bytes]));
            streamLink.download = streamName;
            streamLink.textContent = 'printer codes (' + bytes.length + ' B)';
            title.appendChild(streamLink);
            entry.appendChild(title);
            try {
                const picture = fs.readFile(preview);
                const url = URL.createObjectURL(new Blob([picture], { type: 'image/png' }));
                const pictureLink = document.createElement('a');
                pictureLink.href = url;
                pictureLink.download = 'PRINT-' + number + '.PNG';
                const image = document.createElement('img');
                image.src = url;
                image.alt = 'The paper of print job ' + number;
                pictureLink.appendChild(image);
                entry.appendChild(pictureLink);
                fs.unlink(preview);
            } catch (error) {
                // no picture: the notice says why
            }
            fs.unlink(stream);
            jobs.prepend(entry);
        },
        scriptName: function () {
            const name = new URLSearchParams(location.search).get('keys') || '';
            return /^[^/\\]+$/.test(name) && !name.startsWith('.') ? name : '';
        },
        paletteName: function () {
            return document.getElementById('palette').value;
        },
        // The program writes the session when it wakes with the "keep" event: in the
        // microtasks right after the event handler, before a closing page is gone (calling into
        // it while it waits would run it inside the suspended wait). Its write of the recovery
        // file is copied to localStorage at once.
        keepSession: function () {
            if (drivesRoot.path !== null && page.exitCode === null) {
                queue({ code: '', key: 'keep', held: 0 });
            }
        },
        ended: function (exitCode) {
            page.exitCode = exitCode;
            unsaved = false;
            notice('The program has ended. Reload the page to start it again.');
        },
        // For the page's buttons, and for tests: a key as the keyboard would give it.
        press: function (code, key, held) {
            queue({ code: code, key: key, held: held });
        },
        // What a click on the panel sends: keys as the panel model carries them ({ text: the
        // code-page bytes, shift: the shift state }), typed after those already waiting.
        sendKeys: function (keys) {
            panel.sendKeys(keys);
        },
    };

    document.addEventListener('keydown', function (event) {
        // The page's own controls keep their keys (Tab moves among them, Enter and Space work
        // them, Esc gives the keyboard back to the screen); the editor has every key while the
        // screen has the focus, but Shift-F11, which it never reads, leaves the screen.
        if (pageKeys.handled(event)) {
            return;
        }
        if (event.code in shiftHeld) {
            shiftHeld[event.code] = true;
        }
        event.preventDefault();
        if (event.code === 'F11') {
            if (!event.repeat) {
                toggleFullScreen();
            }
            return;
        }
        queue({ code: event.code, key: event.key, held: heldBits(event) });
    });
    document.addEventListener('keyup', function (event) {
        if (event.code in shiftHeld) {
            shiftHeld[event.code] = false;
        }
    });
    window.addEventListener('blur', function () {
        shiftHeld.ShiftLeft = false;
        shiftHeld.ShiftRight = false;
    });
    canvas.addEventListener('pointerdown', function (event) {
        if (event.button !== 0 && event.button !== 2) {
            return;
        }
        event.preventDefault();
        canvas.focus();
        canvas.setPointerCapture(event.pointerId);
        pointer('down ' + event.button + ' ' + screenPoint(event));
    });
    // Every move: the panel tells what is under the pointer and outlines it.
    canvas.addEventListener('pointermove', function (event) {
        pointer('move ' + screenPoint(event));
    });
    canvas.addEventListener('pointerleave', function (event) {
        if (event.buttons === 0) {
            pointer('leave');
        }
    });
    canvas.addEventListener('pointerup', function (event) {
        if (event.button === 0 || event.button === 2) {
            pointer('up ' + event.button + ' ' + screenPoint(event));
        }
    });
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    // A notch of the wheel away from the user is positive, as the pointer model counts; with
    // Ctrl held the wheel turns the selected symbol (and the browser does not zoom).
    let wheelRest = 0;
    canvas.addEventListener('wheel', function (event) {
        event.preventDefault();
        wheelRest += event.deltaMode === 0 ? event.deltaY / 100 : event.deltaY;
        const notches = Math.trunc(wheelRest);
        if (notches !== 0) {
            wheelRest -= notches;
            pointer('wheel ' + (-notches) + (event.ctrlKey ? ' turn' : ''));
        }
    }, { passive: false });
    window.addEventListener('resize', layout);
    new ResizeObserver(layout).observe(stage); // the panel shown or hidden, the header wrapped
    document.addEventListener('fullscreenchange', function () {
        if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
            navigator.keyboard.unlock();
        }
        layout();
    });
    document.getElementById('fullscreen').addEventListener('click', toggleFullScreen);
    document.getElementById('recover-yes').addEventListener('click', function () {
        page.press('Enter', 'Enter', 0);
        canvas.focus();
    });
    document.getElementById('recover-no').addEventListener('click', function () {
        page.press('Escape', 'Escape', 0);
        canvas.focus();
    });
    // The turn buttons press Alt-R as the keyboard does: once, or three times to turn back.
    const turn = function (presses) {
        for (let i = 0; i < presses; ++i) {
            page.press('KeyR', 'r', 8);
        }
        canvas.focus();
    };
    document.getElementById('turn-next').addEventListener('click', function () { turn(1); });
    document.getElementById('turn-back').addEventListener('click', function () { turn(3); });
    for (const button of document.querySelectorAll('button[data-code]')) {
        button.addEventListener('click', function () {
            page.press(button.dataset.code, button.dataset.key, Number(button.dataset.held));
            canvas.focus();
        });
    }
    const palette = document.getElementById('palette');
    const keptPalette = localStorage.getItem('varnok-palette');
    if (keptPalette && Array.from(palette.options).some((o) => o.value === keptPalette)) {
        palette.value = keptPalette;
    }
    palette.addEventListener('change', function () {
        localStorage.setItem('varnok-palette', palette.value);
        queue({ code: '', key: 'redraw', held: 0 });
        canvas.focus();
    });
    document.getElementById('upload').addEventListener('change', function (event) {
        putFiles(event.target.files).then(function () { event.target.value = ''; });
    });
    document.addEventListener('dragover', function (event) {
        event.preventDefault();
        document.body.classList.add('dropping');
    });
    document.addEventListener('dragleave', function () {
        document.body.classList.remove('dropping');
    });
    document.addEventListener('drop', function (event) {
        event.preventDefault();
        document.body.classList.remove('dropping');
        putFiles(event.dataTransfer.files);
    });
    // A tab taken over keeps its session for the other one, and syncs what it wrote.
    keeper.whenLost(function (finish) {
        page.keepSession();
        syncDrives(finish);
    });
    // Hidden may be the last the page is told: the session is kept at once, synchronously.
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') {
            page.keepSession();
            syncDrives();
        }
    });
    window.addEventListener('pagehide', function () { page.keepSession(); });
    window.addEventListener('beforeunload', function (event) {
        page.keepSession();
        if (unsaved && keeper.writing()) {
            event.preventDefault();
            event.returnValue = '';
        }
    });
    document.getElementById('backup-download').addEventListener('click', function () {
        backup.zipOf(drive).then(function (zip) {
            if (zip) {
                download(zip, 'VARNOK-DRIVES.ZIP');
            }
        });
    });
    document.getElementById('backup-restore').addEventListener('change', function (event) {
        const input = event.target;
        input.files[0].arrayBuffer().then(function (buffer) {
            const letters = ['A', 'B', 'C', 'D'];
            const drives = {};
            for (const letter of letters) {
                drives[letter] = drive(letter);
            }
            return backup.restore(new Uint8Array(buffer), function (letter) {
                return drives[letter];
            });
        }).then(function () {
            input.value = '';
            syncDrives();
            page.filesPut += 1;
        });
    });
    layout();
    canvas.focus();

    // A program that stopped on a fault says so instead of leaving a screen that no longer
    // answers; the reload offers the last session, as after a closed tab.
    function stopped(what) {
        if (page.exitCode === null) {
            page.exitCode = -1;
        }
        notice('The program stopped on a fault (' + what + '). What was saved is kept in the ' +
               'browser: reload the page to take up the last session.');
    }
    window.addEventListener('error', function (event) {
        if (event.error instanceof WebAssembly.RuntimeError) {
            stopped(event.error.message);
        }
    });
    window.addEventListener('unhandledrejection', function (event) {
        if (event.reason instanceof WebAssembly.RuntimeError) {
            stopped(event.reason.message);
        }
    });

    window.varnokPage = page;
    return { varnokPage: page, canvas: canvas, onAbort: stopped,
             instantiateWasm: instantiateStreamedWasm };
})();
