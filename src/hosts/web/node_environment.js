// The node build sees the environment of the process (XDG directories, HOME, TZ) as the native
// program does; emscripten otherwise gives it made-up values.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    for (var name in process.env) {
        ENV[name] = process.env[name];
    }
});

// emscripten drops O_NONBLOCK from every open it passes to node, so an open that the program
// makes without waiting (to refuse a named pipe as a drawing, say, or a printer file that nobody
// reads) waits for the other end for ever. The flag is handed on as the program gave it.
Module['preRun'].push(function () {
    var nonBlocking = 2048; // O_NONBLOCK of the wasm C library
    var flagsForNode = NODEFS.flagsForNode;
    NODEFS.flagsForNode = function (flags) {
        var nodeFlags = flagsForNode(flags);
        return flags & nonBlocking ? nodeFlags | require('fs').constants.O_NONBLOCK : nodeFlags;
    };
});

// emscripten takes every file it opens for one it can seek in, and reads and writes at its own
// count of the position; a pipe or a device has none (a key script from a pipe failed with
// "Invalid seek"). Those are read and written where they stand, as the native program does.
Module['preRun'].push(function () {
    var open = FS.open;
    FS.open = function () {
        var stream = open.apply(this, arguments);
        if (stream.nfd !== undefined) {
            var status = require('fs').fstatSync(stream.nfd);
            if (status.isFIFO() || status.isCharacterDevice() || status.isSocket()) {
                stream.seekable = false;
            }
        }
        return stream;
    };
});
