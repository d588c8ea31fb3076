// Keeps the game in the browser's cache so that it opens offline and at
// once; each build has its own cache (the version below is the hash of the
// deployed files), and the old one is dropped when a new build takes over.
//
// It also gives the game's own answers the headers of cross-origin
// isolation, which the engine's threads need: a host that cannot send them
// still runs the game once this worker is in charge.
const VERSION = '@VERSION@';
const CACHE = 'xiangqi-' + VERSION;
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('xiangqi-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function isolated(response) {
  if (!response || response.status === 0 || response.type === 'opaque') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  // The page itself is asked for with its query (?server=...); the cache
  // keeps it once, without.
  const home = new URL('./', location.href);
  const isPage = url.pathname === home.pathname || url.pathname === home.pathname + 'index.html';
  const key = isPage ? home.href : request;
  event.respondWith(caches.match(key).then((cached) => cached || fetch(request)).then(isolated));
});
