// Switchback's service worker: keeps the game's files so that after the first
// visit it starts and plays with no network. The build writes in the list of
// files and the version; a new version fills a new cache and drops the old.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;

const PREFIX = 'switchback-';
const CACHE = PREFIX + VERSION;
const SCOPE = new URL(self.registration.scope);
const INDEX = new URL('index.html', SCOPE).href;
// Scenario runs and their scripts always come from the server as they are now.
const isTest = (url) => url.href.startsWith(SCOPE.href + 'tests/');
const GAME = new Set(FILES.map((file) => new URL(file, SCOPE)).filter((url) => !isTest(url))
  .map((url) => (url.href === SCOPE.href ? INDEX : url.href)));

self.addEventListener('install', (event) => {
  // no-cache: revalidate, so that the browser's HTTP cache cannot hand the
  // new cache a file of the build before.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll([...GAME].map((href) => new Request(href, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith(PREFIX) && key !== CACHE)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

async function fromCache(request, href) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(href);
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok) await cache.put(href, response.clone());
  return response;
}

async function testing(clientId) {
  const client = clientId && await self.clients.get(clientId);
  return Boolean(client) && new URL(client.url).searchParams.has('scenario');
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== SCOPE.origin || isTest(url)) return;
  const page = url.origin + url.pathname;
  const isIndex = page === INDEX || page === SCOPE.href;
  if (request.mode === 'navigate' && isIndex && url.search) {
    // An address with a query string: the server's page when it answers,
    // the kept one when offline.
    event.respondWith(fetch(request).catch(() => caches.match(INDEX, { cacheName: CACHE })
      .then((kept) => kept || Response.error())));
    return;
  }
  const href = isIndex ? INDEX : url.href;
  if (url.search || !GAME.has(href)) return;
  event.respondWith(testing(event.clientId)
    .then((fresh) => (fresh ? fetch(request) : fromCache(request, href))));
});
