// The page's service worker: it keeps the page's files for offline use, and answers for them
// only, in a cache named after their content (pack.mjs fills in the version and the files). A new
// deployment is a new worker, which fills a new cache, takes over at once and drops the old ones.
'use strict';
const version = '@VERSION@';
const files = ['@FILES@'];
const prefix = 'uniform-bsplines-';
const cachename = prefix + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cachename)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(prefix) && n !== cachename).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page itself from the network while it answers, so that a new deployment is the one that
// runs at the next visit, and from the cache without a network. Its other files change name with
// their content: they come from the cache when it has them.
// Only the page's own files: every other page or file of its folder and site (a course's notes
// beside it, say) goes to the network untouched, as it would with no worker, offline too.
const own = new Set([...files, 'index.html'].map((f) => new URL(f, location.href).href));
function ours(request) {
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  return own.has(url.href);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !ours(request))
    return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request, { cache: 'no-cache' })
      .catch(() => caches.match('./', { cacheName: cachename }).then((r) => r || Response.error())));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: cachename }).then((r) => r || fetch(request)));
});
