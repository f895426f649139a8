#!/bin/sh
# The browser test: builds the browser version, then plays it in headless Chromium set up as
# a phone, in Firefox and in WebKit (tests/web/phone_test.mjs). Installs the browsers and the
# test's npm packages when they are missing. Called by ./build.sh test after the other tests.
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-2}
./scripts/install-deps.sh deps/web-test-packages.txt
if ! command -v npm >/dev/null 2>&1; then
    echo npm > build/npm-package.txt
    ./scripts/install-deps.sh build/npm-package.txt
fi
./scripts/build-web.sh "$jobs"
if [ ! -d tests/web/node_modules/puppeteer-core ] ||
    [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
echo "== the browser version, played in headless Chromium as a phone, in Firefox and in WebKit"
# Firefox and WebKit need an X display for WebGL without a GPU (tests/web/*_test.mjs).
xvfb-run -a node tests/web/phone_test.mjs build/web/site
