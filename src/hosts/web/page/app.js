// The page as an app: the program's wasm fetched and compiled while the page's scripts load
// (this script runs first), and a service worker (sw.js) that keeps the page for offline use. A
// new version of the page waits until the user takes it: it is offered, never swapped in under a
// running session.
'use strict';

const varnokWasm = (function () {
    const bytes = function () {
        return fetch('varnok-page.wasm').then(function (response) { return response.arrayBuffer(); })
            .then(function (buffer) { return WebAssembly.compile(buffer); });
    };
    if (typeof WebAssembly.compileStreaming !== 'function') {
        return bytes();
    }
    // A server that does not say application/wasm cannot stream: compile the bytes then.
    return WebAssembly.compileStreaming(fetch('varnok-page.wasm')).catch(bytes);
})();

// The program's start (varnok-page.js) takes its module from here.
function instantiateStreamedWasm(imports, receive) {
    varnokWasm.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
            receive(instance, module);
        });
    }).catch(function (error) {
        const notice = document.getElementById('notice');
        notice.textContent = 'The program could not be loaded: ' + error;
    });
    return {};
}

var varnokApp = { worker: null, updateOffered: false };

(function () {
    if (!('serviceWorker' in navigator)) {
        return;
    }
    let reloadAsked = false;
    function offerUpdate(worker) {
        varnokApp.updateOffered = true;
        document.getElementById('update').hidden = false;
        document.getElementById('update-now').onclick = function () {
            reloadAsked = true;
            worker.postMessage('take over');
        };
    }
    // Only the user's yes reloads: the first worker taking the page over changes nothing on it.
    navigator.serviceWorker.addEventListener('controllerchange', function () {
        if (reloadAsked) {
            location.reload();
        }
    });
    window.addEventListener('load', function () {
        navigator.serviceWorker.register('sw.js').then(function (registration) {
            varnokApp.worker = registration;
            if (registration.waiting && navigator.serviceWorker.controller) {
                offerUpdate(registration.waiting);
            }
            registration.addEventListener('updatefound', function () {
                const worker = registration.installing;
                worker.addEventListener('statechange', function () {
                    if (worker.state === 'installed' && navigator.serviceWorker.controller) {
                        offerUpdate(worker);
                    }
                });
            });
        }).catch(function (error) {
            console.log('No offline copy of the page: ' + error);
        });
    });
})();
