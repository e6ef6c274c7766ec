// The game's service worker: it keeps every file the page needs in a cache
// named after the build's content, and answers the page from there, so that
// the game loads and plays with the network off. A new build is a new worker
// with a new cache, and the old one is thrown away when it takes over.
'use strict';

const CACHE = 'vantrel-@VERSION@';
// Each file with the SHA-256 of this build's content of it.
const FILES = new Map([@FILES@]);
// Kept only once a page has asked for them (the faces and catalogues of the translations), and then by every new
// build.
const ON_USE = new Set([@ON_USE@]);

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), byte => byte.toString(16).padStart(2, '0')).join('');
}

function isThisBuilds(answer, digest) {
    if (!answer.ok)
        return Promise.resolve(false);
    return answer.clone().arrayBuffer()
        .then(bytes => crypto.subtle.digest('SHA-256', bytes))
        .then(hash => hex(hash) === digest);
}

// A file as the page has just had it, from the browser's own cache, so that a
// first visit fetches nothing twice; from the network only where that copy is
// gone or is not this build's. A file that is not this build's even then (a
// new one put up meanwhile) fails the install, which the next visit tries again.
function keep(cache, name, digest) {
    const checked = answer => isThisBuilds(answer, digest).then(same => same ? answer : null);
    return fetch(new Request(name, {cache: 'force-cache'})).then(checked)
        .then(answer => answer || fetch(new Request(name, {cache: 'no-cache'})).then(checked))
        .then(answer => {
            if (!answer)
                throw new Error(name + ' is not the file of this build');
            return cache.put(name, answer);
        });
}

// A face or catalogue of a translation is kept where a page has used it: the browser's own
// cache holds this build's copy, or the last build's worker kept one.
function keepIfUsed(cache, name, digest) {
    return fetch(new Request(name, {cache: 'only-if-cached', mode: 'same-origin'}))
        .then(answer => isThisBuilds(answer, digest), () => false)
        .then(cached => cached || caches.match(name).then(Boolean))
        .then(used => used && keep(cache, name, digest));
}

self.addEventListener('install', event => {
    event.waitUntil(caches.open(CACHE)
        .then(cache => Promise.all([...FILES].map(([name, digest]) =>
            (ON_USE.has(name) ? keepIfUsed : keep)(cache, name, digest))))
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
    if (!FILES.has(name))
        return;
    event.respondWith(caches.open(CACHE).then(cache => cache.match(name).then(answer => answer ||
        fetch(event.request).then(fresh => {
            if (ON_USE.has(name)) {
                const copy = fresh.clone();
                event.waitUntil(isThisBuilds(copy, FILES.get(name)).then(same => same && cache.put(name, copy)));
            }
            return fresh;
        }))));
});
