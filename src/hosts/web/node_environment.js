// The node build sees the environment of the process (XDG directories, HOME, TZ) as the native
// program does; emscripten otherwise gives it made-up values.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    for (var name in process.env) {
        ENV[name] = process.env[name];
    }
});
