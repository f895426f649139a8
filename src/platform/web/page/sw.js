// Keeps the whole site in the browser's cache, so that once loaded the game starts and plays
// with the network off. The cache is named after the build's content; a new build installs
// beside it, copying every file it shares with the old one instead of downloading it again,
// and takes over when the page lets it (at the next visit, or when the player accepts it on the
// level selection). Files named after their content never change; every other file and the
// page itself are checked with the server each time (no-cache), so a new build shows as soon
// as the player is online.
"use strict";
var CACHE = "aqueduct-@AQ_BUILD_ID@";
var FILES = ["@AQ_FILES@"];
var NAMED_BY_CONTENT = /\.[0-9a-f]{12}\.[a-z]+$/;

function named(request) {
  return NAMED_BY_CONTENT.test(new URL(request.url || request, self.location).pathname);
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) {
      var url = new URL(file, self.location).href;
      var kept = named(url) ? caches.match(url) : Promise.resolve(null);
      return kept.then(function (hit) {
        if (hit) return cache.put(url, hit);
        return fetch(url, { cache: "no-cache" }).then(function (response) {
          if (!response.ok) throw new Error(url + ": " + response.status);
          return cache.put(url, response);
        });
      });
    }));
  }));
});

self.addEventListener("message", function (event) {
  if (event.data === "take-update") self.skipWaiting();
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("aqueduct-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (named(request)) {
    // Never changes: the cache when it has it, else the network.
    event.respondWith(caches.match(request).then(function (hit) {
      return hit || fetch(request).then(function (response) {
        if (response.ok) {
          var copy = response.clone();
          caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
        }
        return response;
      });
    }));
    return;
  }
  // The page and the other files: the server's current copy, the cache when offline.
  event.respondWith(fetch(request.url, { cache: "no-cache", credentials: "same-origin" }).catch(function () {
    return caches.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || Response.error();
    });
  }));
});
