// The page in headless Chromium: the first frame after navigating to a local server, the size of
// the wasm and JavaScript gzipped, and the CPU its renderer process uses while the editor waits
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

function serve() {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                    '.wasm': 'application/wasm' };
    const server = http.createServer((request, response) => {
        const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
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
    const wasm = gz('varnok-page.wasm');
    const js = gz('varnok-page.js') + gz('page.js');
    console.log(`size gzipped: wasm ${(wasm / 1024).toFixed(1)} KB + JavaScript ` +
                `${(js / 1024).toFixed(1)} KB = ${((wasm + js) / 1024).toFixed(1)} KB`);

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
    console.log(`first frame from navigation: median ${frames[loads >> 1].toFixed(0)} ms ` +
                `(of ${loads} loads, ${frames[0].toFixed(0)} to ${frames[loads - 1].toFixed(0)})`);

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
