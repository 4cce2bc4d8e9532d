// The page's service worker: every file of one version of the page in a cache of its own, so the
// page starts with no network after one visit. A new version is installed beside the running one
// and waits: it takes over when no page of the old one is open, never in the middle of work.
'use strict';

const kVersion = '@CELWHEEL_PAGE_VERSION@';
const kCache = 'celwheel-' + kVersion;
// Export and import (pictures.*) too, though the page fetches them only when first used: an export
// must work offline after one visit that never used it.
const kFiles = ['./', 'index.html', 'index.js', 'index.wasm', 'keys_dialog.js', 'pictures.js',
                'pictures.wasm', 'manifest.webmanifest', 'icons/192.png', 'icons/512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) { return cache.addAll(kFiles); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith('celwheel-') && name !== kCache;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

// The page's own files from this version's cache (a link's ?mode= or ?show= names the same page),
// anything else from the network.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (found) {
      return found || fetch(request);
    });
  }));
});
