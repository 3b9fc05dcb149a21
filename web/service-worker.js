// Keeps the game playable without a network: on the first visit it stores the page, its script, the
// WebAssembly, the packed assets, the manifest and the icons in a cache named after this build, and from
// then on answers those from the cache. A new build is served with a new version below (the build writes
// it from the files' contents), so the browser installs this worker again, fills a new cache and drops
// the old ones: the game updates on the next visit after a new build is served.
'use strict';

const VERSION = '@RAGBOX_PAGE_VERSION@';
const CACHE = 'ragbox-' + VERSION;
const FILES = ['ragbox.html', 'ragbox.js', 'ragbox.wasm', 'ragbox.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-32.png'];

self.addEventListener('install', (event) => {
  // Every file or none: a cache that misses the data would start a game that cannot load.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('ragbox-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Only the game's own files: downloads from other hosts (the promotion list) and the page's scripts
  // beside it go to the network as always.
  if (request.method !== 'GET' || url.origin !== self.location.origin) {
    return;
  }
  const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (!FILES.includes(name)) {
    return;
  }
  // The page's address carries its settings (?platform=, ?seed=): the cached page serves them all.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, {ignoreSearch: true}))
    .then((cached) => cached || fetch(request)));
});
