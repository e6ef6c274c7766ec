// The game's service worker: it keeps every file the page needs in a cache
// named after the build's content, and answers the page from there, so that
// the game loads and plays with the network off. A new build is a new worker
// with a new cache, and the old one is thrown away when it takes over.
'use strict';

const CACHE = 'vantrel-@VERSION@';
const FILES = [@FILES@];

self.addEventListener('install', event => {
    event.waitUntil(caches.open(CACHE)
        .then(cache => cache.addAll(FILES.map(file => new Request(file, {cache: 'no-cache'}))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(name => name.startsWith('vantrel-') && name !== CACHE)
            .map(name => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// Only the page's own files, and only those of this build, come from the cache.
self.addEventListener('fetch', event => {
    const url = new URL(event.request.url);
    if (event.request.method !== 'GET' || url.origin !== self.location.origin)
        return;
    const scope = new URL(self.registration.scope);
    let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
    if (name === '')
        name = 'index.html';
    if (!FILES.includes(name))
        return;
    event.respondWith(caches.open(CACHE)
        .then(cache => cache.match(name))
        .then(answer => answer || fetch(event.request)));
});
