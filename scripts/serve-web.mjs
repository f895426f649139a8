#!/usr/bin/env node
// Serves the browser build's static site: node scripts/serve-web.mjs [DIR] [--host H] [--port P]
// (default build/web/site on 127.0.0.1, a free port). Prints the address once it listens.
// Also used by the browser tests, which import serveSite().
// As a static host should: the precompressed copy (.br, else .gz) that the browser accepts,
// with Content-Encoding and the type of the original; files named after their content cached
// for good, every other file checked each time (no-cache, answered 304 while unchanged).
import crypto from "node:crypto";
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8",
};
const NAMED_BY_CONTENT = /\.[0-9a-f]{12}\.[a-z]+$/;

// A tag of the file's content, so that a rebuild that rewrote a file unchanged still answers
// 304; kept while the file's size and time stay.
const tags = new Map();
function contentTag(file, st) {
  const key = `${file}:${st.size}:${st.mtimeMs}`;
  if (!tags.has(key)) tags.set(key, crypto.createHash("sha256").update(fs.readFileSync(file)).digest("hex").slice(0, 24));
  return tags.get(key);
}

// The encodings this request accepts, best first, that have a precompressed copy.
function encodings(req) {
  const accepted = String(req.headers["accept-encoding"] || "")
    .split(",").map((e) => e.trim().split(";")[0]);
  return [["br", ".br"], ["gzip", ".gz"]].filter(([name]) => accepted.includes(name));
}

// onSent(name, status, bytes), when given, hears of every response (for measuring downloads);
// root may be a function, asked at every request (for swapping builds under a running server).
export function serveSite(root, { host = "127.0.0.1", port = 0, onSent = null } = {}) {
  const rootOf = typeof root === "function" ? root : () => root;
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const base = path.resolve(rootOf());
    const file = path.resolve(base, "." + name);
    // Only files inside the site, never a path that climbs out of it.
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      let sent = file;
      let encoding = null;
      for (const [name, suffix] of encodings(req)) {
        if (fs.existsSync(file + suffix)) {
          sent = file + suffix;
          encoding = name;
          break;
        }
      }
      const sentStat = sent === file ? st : fs.statSync(sent);
      const tag = `"${contentTag(sent, sentStat)}${encoding ? "-" + encoding : ""}"`;
      const headers = {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Cache-Control": NAMED_BY_CONTENT.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
        ETag: tag,
        Vary: "Accept-Encoding",
      };
      if (encoding) headers["Content-Encoding"] = encoding;
      if (req.headers["if-none-match"] === tag) {
        res.writeHead(304, headers).end();
        if (onSent) onSent(name, 304, 0);
        return;
      }
      headers["Content-Length"] = sentStat.size;
      res.writeHead(200, headers);
      if (req.method === "HEAD") return res.end();
      if (onSent) onSent(name, 200, sentStat.size);
      fs.createReadStream(sent).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let dir = "build/web/site";
  let host = "127.0.0.1";
  let port = 0;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--host") host = args[++i];
    else if (args[i] === "--port") port = Number(args[++i]);
    else dir = args[i];
  }
  if (!fs.existsSync(path.join(dir, "index.html"))) {
    console.error(`serve-web: no site in ${dir}; run ./build.sh web first`);
    process.exit(1);
  }
  const server = await serveSite(dir, { host, port });
  const { port: bound } = server.address();
  console.log(`Aqueduct is served at http://${host === "0.0.0.0" ? "127.0.0.1" : host}:${bound}/ (Ctrl+C stops)`);
}
