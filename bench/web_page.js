// The page in headless Chromium: the first frame after navigating to a local server beside the
// floor of a bare page (a canvas drawn once by a script, from the same server), the size of
// everything the page loads gzipped (it must stay under 350 KB), and the CPU its renderer
// process uses while the editor waits
// for a key (the edit loop's blink only). The page is shown in a 1280 x 800 viewport, where the
// screen is scaled three times. The idle figure is the median of several windows, since the
// browser's own occasional work (a garbage collection, a compile in the background) lands in one
// window or another; only the page's renderer counts (headless Chromium runs another one for its
// own user interface), and the other renderers are reported beside it.
// Usage: node bench/web_page.js [PAGE-DIR (build-web/page)] [NODE-MODULES (build-web/npm/node_modules)]
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const pageDir = path.resolve(process.argv[2] || 'build-web/page');
const modules = path.resolve(process.argv[3] || 'build-web/npm/node_modules');
const puppeteer = require(path.join(modules, 'puppeteer-core'));
const idleSeconds = 10;
const idleWindows = 5;
const loads = 5;

// The floor: a page with nothing but a canvas that a script fills once.
const barePage = '<!DOCTYPE html><html><body><canvas id="c" width="320" height="200"></canvas>' +
    '<script>const g = document.getElementById("c").getContext("2d");' +
    'g.putImageData(new ImageData(320, 200), 0, 0);' +
    'window.bareFrameAt = performance.now();</script></body></html>';
const sizeLimit = 350 * 1024;

function serve() {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                    '.wasm': 'application/wasm', '.png': 'image/png',
                    '.webmanifest': 'application/manifest+json' };
    const server = http.createServer((request, response) => {
        const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
        if (name === 'bare.html') {
            response.writeHead(200, { 'Content-Type': 'text/html' });
            response.end(barePage);
            return;
        }
        fs.readFile(path.join(pageDir, name), (error, data) => {
            response.writeHead(error ? 404 : 200,
                               { 'Content-Type': types[path.extname(name)] || 'text/plain' });
            response.end(error ? undefined : data);
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The process that renders the page's main frame, as the browser's trace names it.
async function rendererOf(page, profile) {
    const file = path.join(profile, 'trace.json');
    await page.tracing.start({ path: file, categories: ['disabled-by-default-devtools.timeline'] });
    await page.tracing.stop();
    const started = JSON.parse(fs.readFileSync(file, 'utf8')).traceEvents
        .find((event) => event.name === 'TracingStartedInBrowser');
    return started.args.data.frames.find((frame) => frame.isOutermostMainFrame).processId;
}

// CPU seconds of the page's renderer and of all renderers. One session serves every reading:
// attaching a new one makes the page paint itself again.
async function rendererCpuSeconds(session, pageRenderer) {
    const renderers = (await session.send('SystemInfo.getProcessInfo')).processInfo
        .filter((p) => p.type === 'renderer');
    return {
        page: renderers.filter((p) => p.id === pageRenderer).reduce((sum, p) => sum + p.cpuTime, 0),
        all: renderers.reduce((sum, p) => sum + p.cpuTime, 0),
    };
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const percent = (seconds) => (seconds / idleSeconds * 100).toFixed(2);

async function main() {
    const gz = (name) => zlib.gzipSync(fs.readFileSync(path.join(pageDir, name)), { level: 9 })
        .length;
    // What a first visit loads: the program, the page's scripts, styles and markup (the icons
    // and the service worker's script are fetched beside it).
    const names = fs.readdirSync(pageDir);
    const wasm = gz('varnok-page.wasm');
    const js = names.filter((name) => name.endsWith('.js')).reduce((sum, n) => sum + gz(n), 0);
    const rest = names.filter((name) => !name.endsWith('.js') && name !== 'varnok-page.wasm')
        .reduce((sum, n) => sum + gz(n), 0);
    const total = wasm + js + rest;
    console.log('each file gzipped: ' + names.sort().map((name) => `${name} ${gz(name)}`)
        .join(', ') + ' bytes');
    console.log(`size gzipped: wasm ${(wasm / 1024).toFixed(1)} KB + JavaScript ` +
                `${(js / 1024).toFixed(1)} KB + markup, styles, manifest and icons ` +
                `${(rest / 1024).toFixed(1)} KB = ${(total / 1024).toFixed(1)} KB ` +
                `(limit ${sizeLimit / 1024} KB)`);
    if (total >= sizeLimit) {
        process.exitCode = 1;
        console.error('the page is over its size limit');
    }

    const server = await serve();
    const url = 'http://127.0.0.1:' + server.address().port + '/';
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update',
                  '--disable-sync'];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'varnok-bench-'));
    const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                             userDataDir: profile, args });
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    const frames = [];
    for (let i = 0; i < loads; ++i) {
        await page.goto(url);
        await page.waitForFunction(() => window.varnokPage && window.varnokPage.firstFrameAt,
                                   { timeout: 60000 });
        frames.push(await page.evaluate(() => window.varnokPage.firstFrameAt));
        if (await page.evaluate(() => !document.getElementById('recovery').hidden)) {
            await page.click('#recover-no');
        }
    }
    frames.sort((a, b) => a - b);
    const bare = [];
    for (let i = 0; i < loads; ++i) {
        await page.goto(url + 'bare.html');
        await page.waitForFunction(() => window.bareFrameAt, { timeout: 60000 });
        bare.push(await page.evaluate(() => window.bareFrameAt));
    }
    bare.sort((a, b) => a - b);
    console.log(`first frame from navigation: median ${median(frames).toFixed(0)} ms ` +
                `(of ${loads} loads, ${frames[0].toFixed(0)} to ${frames[loads - 1].toFixed(0)}); ` +
                `a bare canvas page ${median(bare).toFixed(0)} ms ` +
                `(${bare[0].toFixed(0)} to ${bare[loads - 1].toFixed(0)}), the page ` +
                `${(median(frames) / median(bare)).toFixed(1)} times that`);
    await page.goto(url);
    await page.waitForFunction(() => window.varnokPage && window.varnokPage.waits > 0,
                               { timeout: 60000 });
    if (await page.evaluate(() => !document.getElementById('recovery').hidden)) {
        await page.click('#recover-no');
    }

    for (const k of ['A', 'Enter', 'N', 'Enter', 'S', 'Enter', 'E', 'Enter']) {
        await page.waitForFunction(() => window.varnokPage.idle, { timeout: 60000 });
        await page.keyboard.press(k === 'Enter' ? 'Enter' : 'Key' + k);
    }
    await page.waitForFunction(() => window.varnokPage.idle, { timeout: 60000 });
    const pageRenderer = await rendererOf(page, profile);
    const session = await browser.target().createCDPSession();
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const pageUse = [];
    const allUse = [];
    let before = await rendererCpuSeconds(session, pageRenderer);
    for (let i = 0; i < idleWindows; ++i) {
        await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
        const after = await rendererCpuSeconds(session, pageRenderer);
        pageUse.push(after.page - before.page);
        allUse.push(after.all - before.all);
        before = after;
    }
    console.log(`idle in the edit loop: the page's renderer uses ${percent(median(pageUse))} % ` +
                `of a core (median of ${idleWindows} windows of ${idleSeconds} s: ` +
                `${pageUse.map(percent).join(', ')}); all renderers ${percent(median(allUse))} %`);
    await session.detach();
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
