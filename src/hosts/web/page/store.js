// The drives in IndexedDB, one record a file or folder, keyed by its path (/varnok/A/NAME). A
// sync writes only what this tab itself wrote, renamed or removed since the last one, never the
// tab's whole drive set: a file another tab wrote is never deleted here, and a file this tab
// removed is never written back. The records are those the drives were always kept in
// (database "/varnok", store FILE_DATA, { timestamp, mode, contents }), so a profile of an
// earlier page is read as it is and an earlier page still reads this one's.
'use strict';

function makeDriveStore(root) {
    const storeName = 'FILE_DATA';
    const version = 21;
    // Path: true when this tab wrote or made it, false when it removed it; the last one counts.
    const changes = new Map();
    let opened = null;
    let fs = null;

    function database() {
        if (!opened) {
            opened = new Promise(function (done, failed) {
                const request = indexedDB.open(root, version);
                request.onupgradeneeded = function () {
                    const files = request.result.objectStoreNames.contains(storeName)
                        ? request.transaction.objectStore(storeName)
                        : request.result.createObjectStore(storeName);
                    if (!files.indexNames.contains('timestamp')) {
                        files.createIndex('timestamp', 'timestamp', { unique: false });
                    }
                };
                request.onsuccess = function () { done(request.result); };
                request.onerror = function () { failed(request.error); };
            });
            opened.catch(function () { opened = null; }); // the next sync tries again
        }
        return opened;
    }

    const under = function (path) {
        return typeof path === 'string' && path.startsWith(root + '/');
    };

    function parentOf(path) {
        return path.slice(0, path.lastIndexOf('/'));
    }

    // A record read in: a folder, or a file (its folder made first if its record is missing).
    function putLocal(path, entry) {
        if (fs.isDir(entry.mode)) {
            fs.mkdirTree(path, entry.mode);
        } else if (fs.isFile(entry.mode) && entry.contents) {
            // An array of bytes, as older layers may have kept them, is read too.
            const bytes = ArrayBuffer.isView(entry.contents) ? entry.contents
                : new Uint8Array(entry.contents);
            fs.mkdirTree(parentOf(path));
            fs.writeFile(path, bytes, { canOwn: true });
            fs.chmod(path, entry.mode);
        } else {
            return; // a kind of file the drives never hold
        }
        if (entry.timestamp instanceof Date) {
            fs.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
        }
    }

    // Every record as it is stored, read before the program's file system exists so that the
    // read runs beside the program's compile. Resolves with { keys, values }.
    function read() {
        return database().then(function (db) {
            return new Promise(function (done, failed) {
                const files = db.transaction([storeName], 'readonly').objectStore(storeName);
                const keys = files.getAllKeys();
                const values = files.getAll();
                values.onsuccess = function () {
                    done({ keys: keys.result, values: values.result });
                };
                values.onerror = function () { failed(values.error); };
                keys.onerror = function () { failed(keys.error); };
            });
        });
    }

    // The records read into the file system, file by file: a file this tab changed since keeps
    // its own version, and a file the tab has that the store lacks stays. Gives the paths of
    // records that could not be read: the others are read all the same, and those records are
    // left in the store as they are.
    function apply(records) {
        const unread = [];
        // In the order of their keys, so that a folder comes before its files.
        records.keys.forEach(function (key, index) {
            const path = String(key);
            if (!under(path) || changes.has(path)) {
                return;
            }
            try {
                putLocal(path, records.values[index]);
            } catch (error) {
                unread.push(path);
            }
        });
        return unread;
    }

    // The record of a path as it is now, or null once it is gone.
    function entryOf(path) {
        let stat = null;
        try {
            stat = fs.stat(path);
        } catch (error) {
            return null;
        }
        if (fs.isDir(stat.mode)) {
            return { timestamp: stat.mtime, mode: stat.mode };
        }
        if (!fs.isFile(stat.mode)) {
            return null;
        }
        return { timestamp: stat.mtime, mode: stat.mode, contents: fs.readFile(path) };
    }

    // Everything under a folder (the folder too), for a folder renamed as a whole.
    function treeOf(path) {
        const found = [];
        const pending = [path];
        while (pending.length) {
            const next = pending.pop();
            found.push(next);
            let isFolder = false;
            try {
                isFolder = fs.isDir(fs.stat(next).mode);
            } catch (error) {
                continue;
            }
            if (isFolder) {
                for (const name of fs.readdir(next)) {
                    if (name !== '.' && name !== '..') {
                        pending.push(next + '/' + name);
                    }
                }
            }
        }
        return found;
    }

    // A path as the records key it: /varnok/A/./X and /varnok//A/X are /varnok/A/X, or the
    // record of a file removed by the one name would outlive it under the other.
    function plain(path) {
        const parts = [];
        for (const part of path.split('/')) {
            if (part === '..') {
                parts.pop();
            } else if (part && part !== '.') {
                parts.push(part);
            }
        }
        return '/' + parts.join('/');
    }

    function note(path, kept) {
        if (typeof path === 'string' && under(plain(path))) {
            changes.set(plain(path), kept);
        }
    }

    // A rename is the old path removed and the new one written, for each file of a folder.
    function renamed(from, to) {
        for (const path of treeOf(to)) {
            note(from + path.slice(to.length), false);
            note(path, true);
        }
    }

    // The writes, renames and removals of the file system are noted as they happen;
    // changed(path) is told after each one under the drives.
    function watch(changed) {
        const close = fs.close;
        fs.close = function (stream) {
            const written = stream && under(stream.path) && (stream.flags & 3) !== 0;
            const result = close.apply(this, arguments);
            if (written) {
                note(stream.path, true);
                changed(stream.path);
            }
            return result;
        };
        const wrap = function (name, noted) {
            const original = fs[name];
            fs[name] = function (path, to) {
                const result = original.apply(this, arguments);
                noted(path, to);
                const last = plain(String(name === 'rename' ? to : path));
                if (under(plain(String(path))) || under(last)) {
                    changed(last);
                }
                return result;
            };
        };
        wrap('rename', function (from, to) { renamed(plain(from), plain(to)); });
        wrap('unlink', function (path) { note(path, false); });
        wrap('rmdir', function (path) { note(path, false); }); // only an empty one goes
        wrap('mkdir', function (path) { note(path, true); });
    }

    // The changes noted so far, in one transaction; noted again if it fails, unless a newer
    // change of the same path came meanwhile.
    function flush() {
        if (!changes.size) {
            return Promise.resolve();
        }
        const batch = new Map(changes);
        changes.clear();
        const again = function (error) {
            for (const [path, kept] of batch) {
                if (!changes.has(path)) {
                    changes.set(path, kept);
                }
            }
            throw error;
        };
        return database().then(function (db) {
            return new Promise(function (done, failed) {
                const transaction = db.transaction([storeName], 'readwrite');
                const files = transaction.objectStore(storeName);
                for (const [path, kept] of batch) {
                    const entry = kept ? entryOf(path) : null;
                    if (entry) {
                        files.put(entry, path);
                    } else {
                        files.delete(path);
                    }
                }
                transaction.oncomplete = function () { done(); };
                transaction.onabort = function () { failed(transaction.error); };
            });
        }).catch(again);
    }

    return {
        read: read,
        // The program's file system, which the watch and the syncs work on, even when the
        // records could not be read.
        attach: function (fileSystem) { fs = fileSystem; },
        apply: apply,
        watch: watch,
        flush: flush,
        // A file written before the watch began (the recovery file taken up from localStorage).
        changed: function (path) { note(path, true); },
        pending: function () { return changes.size; },
    };
}
