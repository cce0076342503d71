// The game's service worker: serves the site from one cache per build (named by the build's
// content hash), so the game starts offline once it has been opened and a page never mixes
// the files of two builds. A new build installs beside the running one, checks every file
// against its digest, and takes over when a page starts and asks for it (the loader), or when
// no page of the old one is left.
// BUILD (written above by the site build): {cache, files: {name: sha256 hex}}.
'use strict';
const PREFIX = 'brickspell-';
const scope = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}
async function digest(buffer) { return hex(await crypto.subtle.digest('SHA-256', buffer)); }

async function fill(cache, name, want) {
  const url = new URL(name, scope).href;
  const kept = await cache.match(url);
  if (kept && (await digest(await kept.clone().arrayBuffer())) === want) return;
  // Checked again with the server (its copy in the browser's HTTP cache is used when current).
  const response = await fetch(url, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const body = await response.arrayBuffer();
  if ((await digest(body)) !== want) throw new Error(`${name} is not the file of build ${BUILD.cache}`);
  const type = response.headers.get('Content-Type') || 'application/octet-stream';
  await cache.put(url, new Response(body, { headers: { 'Content-Type': type } }));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(BUILD.cache);
    try {
      await Promise.all(Object.entries(BUILD.files).map(([name, want]) => fill(cache, name, want)));
    } catch (e) {
      await caches.delete(BUILD.cache);  // never half a build; the next visit tries again
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== BUILD.cache) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'brickspell.html';
  if (!Object.prototype.hasOwnProperty.call(BUILD.files, name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(BUILD.cache);
    const hit = await cache.match(new URL(name, scope).href);
    return hit || fetch(request);
  })());
});
