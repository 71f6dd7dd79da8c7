// Who writes the drives, and the session kept where a closing page still can write. One tab of
// the page owns the drives (a Web Lock): a second one asks whether to take them over or to open
// them read-only, for two writers would write the same recovery file and could save the same
// drawing over each other (store.js keeps each file on its own, so neither deletes the other's
// files). The recovery file is copied to localStorage at every write and whenever the page is
// hidden or closed, since IndexedDB's writes cannot finish while a page closes; a start takes it
// up from there.
'use strict';

function makeDriveKeeper(notice) {
    const lockName = 'varnok-drives';
    const sessionKey = 'varnok-session';
    const sessionPath = '/varnok/state/session.vnkr';
    const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(lockName) : null;
    const state = { writing: true, readOnly: false, owner: false, onLost: null };
    const byId = function (id) { return document.getElementById(id); };
    // Said in the notice, which the next key clears, and kept beside the drives.
    const say = function (text) {
        notice(text);
        byId('drives-state').textContent = text;
        byId('drives-state').hidden = false;
    };

    // The lock is held as long as the page lives; a take-over by another tab ends the hold.
    function hold(options) {
        return new Promise(function (held, refused) {
            navigator.locks.request(lockName, options, function (lock) {
                if (!lock) {
                    refused();
                    return undefined;
                }
                state.owner = true;
                held();
                return new Promise(function () {});
            }).catch(function (error) {
                if (state.owner) {
                    lost();
                } else {
                    refused(error);
                }
            });
        });
    }

    // Taken over: the session goes to the recovery file, the drives are synced once more, and
    // only then is the other tab told to start.
    function lost() {
        state.owner = false;
        const finish = function () {
            state.writing = false;
            say('Another tab has taken over the drives: this tab no longer keeps anything. ' +
                'Its session is offered there.');
            if (channel) {
                channel.postMessage('released');
            }
        };
        if (state.onLost) {
            state.onLost(finish);
        } else {
            finish();
        }
    }

    // The other tab's last sync is done when it says so; a tab that is gone says nothing, so
    // the wait is bounded.
    function released() {
        return new Promise(function (done) {
            const timer = setTimeout(done, 15000);
            if (!channel) {
                return;
            }
            channel.addEventListener('message', function heard(event) {
                if (event.data === 'released') {
                    clearTimeout(timer);
                    channel.removeEventListener('message', heard);
                    done();
                }
            });
        });
    }

    function ask() {
        const box = byId('drives-taken');
        box.hidden = false;
        byId('drives-take-over').focus();
        // Its keys are its own: the program has not started yet.
        box.onkeydown = function (event) {
            event.stopPropagation();
            if ((event.key === 'Enter' || event.key === ' ') && event.target.tagName === 'BUTTON') {
                event.preventDefault();
                event.target.click();
            }
        };
        return new Promise(function (chosen) {
            byId('drives-take-over').onclick = function () {
                box.hidden = true;
                const heard = released();
                hold({ steal: true }).then(function () { return heard; }).then(chosen);
            };
            byId('drives-read-only').onclick = function () {
                box.hidden = true;
                state.writing = false;
                state.readOnly = true;
                say('Read-only: this tab shows the drives as they were, and keeps nothing it ' +
                    'changes in them.');
                chosen();
            };
        });
    }

    // Resolves once the page may start the program: owning the drives, or read-only.
    function own() {
        if (!navigator.locks) {
            return Promise.resolve();
        }
        return hold({ ifAvailable: true }).catch(ask);
    }

    function base64(bytes) {
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) {
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        return btoa(text);
    }

    // A copy that could not be made is removed: an older one must not win at the next start.
    function sessionWritten(fs) {
        if (!state.writing) {
            return;
        }
        let bytes = null;
        try {
            bytes = fs.readFile(sessionPath);
        } catch (error) {
            return; // none yet
        }
        try {
            localStorage.setItem(sessionKey, base64(bytes));
        } catch (error) {
            localStorage.removeItem(sessionKey);
        }
    }

    // The copy is never older than the file in IndexedDB: it is written with every write of
    // the file, before the file's own sync begins.
    function takeUpSession(fs) {
        const kept = localStorage.getItem(sessionKey);
        if (!kept) {
            return;
        }
        const text = atob(kept);
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) {
            bytes[i] = text.charCodeAt(i);
        }
        try {
            fs.mkdir('/varnok/state', 0o700);
        } catch (error) {
            // there already
        }
        fs.writeFile(sessionPath, bytes);
    }

    return {
        own: own,
        writing: function () { return state.writing; },
        readOnly: function () { return state.readOnly; },
        isSession: function (path) { return path === sessionPath; },
        sessionWritten: sessionWritten,
        takeUpSession: takeUpSession,
        // finish() once the session is kept and the drives are synced.
        whenLost: function (handler) { state.onLost = handler; },
        // Drives that could not be read are not written: the program's fresh files would go
        // over the kept ones.
        unread: function (why) {
            state.writing = false;
            state.readOnly = true;
            say(why + ': this tab keeps nothing it changes in them.');
        },
    };
}
