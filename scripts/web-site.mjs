#!/usr/bin/env node
// Writes the browser build's static site from the game's files (emcc's aqueduct.js, .wasm and
// .data) and the page's own:
//   node scripts/web-site.mjs --game DIR --page DIR --icons DIR --texts CSV --licenses DIR --out SITE
// - The game's files and the page's script and style are named after their content
//   (aqueduct.1a2b3c4d5e6f.wasm): an unchanged build keeps every name, so a returning player's
//   cache and service worker keep every file; a changed one renames exactly what changed.
// - index.html gets those names, the byte counts its loading bar counts, and the page's texts
//   in every language from the interface texts; sw.js gets the file list and a cache named after
//   all of it.
// - privacy.html, when the build rendered it next to the game's files, is copied as it is.
// - licenses.txt carries the notices of every library linked into the wasm and of the font.
// - Every file that compresses is also written as .br and .gz, for a server to send as is.
// The site folder is written afresh each time.
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

function options(argv) {
  const o = {};
  for (let i = 0; i < argv.length; i += 2) o[argv[i].replace(/^--/, "")] = argv[i + 1];
  for (const need of ["game", "page", "icons", "texts", "licenses", "out"]) {
    if (!o[need]) throw new Error(`web-site: --${need} is missing`);
  }
  return o;
}

const hashOf = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex");

// The interface texts, one row an id: "id,English,Russian,...", RFC 4180 quoting.
function parseCsv(text) {
  const rows = [];
  let row = [];
  let field = "";
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        field += '"';
        i++;
      } else if (c === '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c === '"') {
      quoted = true;
    } else if (c === ",") {
      row.push(field);
      field = "";
    } else if (c === "\n" || c === "\r") {
      if (c === "\r" && text[i + 1] === "\n") i++;
      row.push(field);
      rows.push(row);
      row = [];
      field = "";
    } else {
      field += c;
    }
  }
  if (field || row.length) rows.push([...row, field]);
  return rows.filter((r) => r.length > 1);
}

// The page's own texts (ids page_...), by language name, as the page picks them.
function pageTexts(csvFile) {
  const [header, ...rows] = parseCsv(fs.readFileSync(csvFile, "utf8"));
  const texts = {};
  for (const row of rows.filter((r) => r[0].startsWith("page_"))) {
    for (let c = 1; c < header.length; c++) {
      (texts[header[c]] ||= {})[row[0].slice("page_".length)] = row[c] || row[1];
    }
  }
  return texts;
}

// The notices: each library's files under the web prefix's share/licenses, then the host's
// copyright files of what came from its packages (the compiler's runtime, the header-only
// libraries, the font).
function licenses(dir) {
  const parts = [
    "Aqueduct in the browser is built with these libraries and this font. Their notices follow.\n",
  ];
  for (const lib of fs.readdirSync(dir).sort()) {
    for (const file of fs.readdirSync(path.join(dir, lib)).sort()) {
      parts.push(`==== ${lib}: ${file}\n\n${fs.readFileSync(path.join(dir, lib, file), "utf8").trim()}\n`);
    }
  }
  const host = {
    "the compiler's runtime (emscripten: libc, libc++, the JavaScript support)": "/usr/share/doc/emscripten/copyright",
    "nlohmann-json": "/usr/share/doc/nlohmann-json3-dev/copyright",
    tweeny: "/usr/share/doc/libtweeny-dev/copyright",
    "the DejaVu fonts": "/usr/share/doc/fonts-dejavu-core/copyright",
  };
  for (const [name, file] of Object.entries(host)) {
    if (!fs.existsSync(file)) throw new Error(`web-site: no ${file} for the notices of ${name}`);
    parts.push(`==== ${name}\n\n${fs.readFileSync(file, "utf8").trim()}\n`);
  }
  return parts.join("\n");
}

function main() {
  const o = options(process.argv.slice(2));
  const out = path.resolve(o.out);
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const files = {};  // name on the site -> bytes
  const hashed = {};  // original name -> name on the site

  const data = fs.readFileSync(path.join(o.game, "aqueduct.data"));
  // The data packager writes a random id into the script on every link; the data's own hash
  // stands in for it, so that an unchanged build gives an unchanged script.
  const script = fs.readFileSync(path.join(o.game, "aqueduct.js"), "utf8")
    .replace(/"package_uuid":\s*"[^"]*"/g, `"package_uuid":"${hashOf(data).slice(0, 32)}"`);
  const content = {
    "aqueduct.js": Buffer.from(script),
    "aqueduct.wasm": fs.readFileSync(path.join(o.game, "aqueduct.wasm")),
    "aqueduct.data": data,
    "page.js": fs.readFileSync(path.join(o.page, "page.js")),
    "page.css": fs.readFileSync(path.join(o.page, "page.css")),
  };
  for (const [name, bytes] of Object.entries(content)) {
    const dot = name.lastIndexOf(".");
    hashed[name] = `${name.slice(0, dot)}.${hashOf(bytes).slice(0, 12)}${name.slice(dot)}`;
    files[hashed[name]] = bytes;
  }
  for (const name of ["turn-phone.svg", "manifest.webmanifest"]) files[name] = fs.readFileSync(path.join(o.page, name));
  for (const name of ["aqueduct.svg", "aqueduct-192.png", "aqueduct-512.png", "aqueduct-maskable-512.png"]) {
    files[name] = fs.readFileSync(path.join(o.icons, name));
  }
  files["licenses.txt"] = Buffer.from(licenses(o.licenses));
  // The privacy policy, where the build rendered one (it needs cmark), opened by the game's links.
  if (fs.existsSync(path.join(o.game, "privacy.html"))) files["privacy.html"] = fs.readFileSync(path.join(o.game, "privacy.html"));

  const site = {
    files: { js: hashed["aqueduct.js"], wasm: hashed["aqueduct.wasm"], data: hashed["aqueduct.data"] },
    sizes: {
      js: content["aqueduct.js"].length, wasm: content["aqueduct.wasm"].length, data: content["aqueduct.data"].length,
    },
    texts: pageTexts(o.texts),
  };
  const index = fs.readFileSync(path.join(o.page, "index.html"), "utf8")
    .replaceAll("@PAGE_CSS@", hashed["page.css"])
    .replaceAll("@PAGE_JS@", hashed["page.js"])
    .replace("@SITE@", JSON.stringify(site).replaceAll("<", "\\u003c"));
  files["index.html"] = Buffer.from(index);

  // The worker caches every file but itself; its cache is named after all of them.
  const cached = Object.keys(files).filter((n) => n !== "licenses.txt").sort();
  const build = hashOf(cached.map((n) => n + ":" + hashOf(files[n])).join("\n")).slice(0, 16);
  files["sw.js"] = Buffer.from(fs.readFileSync(path.join(o.page, "sw.js"), "utf8")
    .replace("@AQ_BUILD_ID@", build)
    .replace('"@AQ_FILES@"', ["./", ...cached].map((n) => JSON.stringify(n)).join(", ")));

  for (const [name, bytes] of Object.entries(files)) {
    fs.writeFileSync(path.join(out, name), bytes);
    if (/\.(png)$/.test(name)) continue;  // compressed already
    const br = zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    });
    const gz = zlib.gzipSync(bytes, { level: 9 });
    if (br.length < bytes.length) fs.writeFileSync(path.join(out, name + ".br"), br);
    if (gz.length < bytes.length) fs.writeFileSync(path.join(out, name + ".gz"), gz);
  }
  console.log(`web-site: ${Object.keys(files).length} files in ${out}, build ${build}`);
}

main();
