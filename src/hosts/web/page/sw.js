// Keeps the page's files for offline use. tools/build-web.sh writes the version (a hash of the
// files) and the list of files; a changed file makes a new worker, which waits until the page's
// user takes it (the message "take over"), so a running session keeps the files it started with.
'use strict';

const version = '@VERSION@';
const files = ['./', /*FILES*/];
const cacheName = 'varnok-page-' + version;

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(cacheName).then(function (cache) { return cache.addAll(files); }));
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name.startsWith('varnok-page-') && name !== cacheName;
        }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
    if (event.data === 'take over') {
        self.skipWaiting();
    }
});

// The kept copy first (a key script's ?keys= asks for the same page), the network for the rest.
self.addEventListener('fetch', function (event) {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    event.respondWith(caches.open(cacheName).then(function (cache) {
        return cache.match(request, { ignoreSearch: true });
    }).then(function (kept) { return kept || fetch(request); }));
});
