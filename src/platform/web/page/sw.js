// Keeps the whole site in the browser's cache, so that once loaded the game starts and plays
// with the network off. The cache is named after the build; a new build replaces it.
"use strict";
var CACHE = "aqueduct-@AQ_BUILD_ID@";
var FILES = [
  "./", "index.html", "page.css", "page.js", "aqueduct.js", "aqueduct.wasm", "aqueduct.data",
  "manifest.webmanifest", "aqueduct.svg", "aqueduct-192.png", "aqueduct-512.png", "privacy.html"
];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("aqueduct-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// Network first, so a new build shows at once when online; the cache when offline.
self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || Response.error();
    });
  }));
});
