// The page in headless Chromium: the first frame after navigating to a local server, the size of
// the wasm and JavaScript gzipped, and the CPU its renderer process uses while the editor waits
// for a key (the edit loop's blink only).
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

async function rendererCpuSeconds(browser) {
    const session = await browser.target().createCDPSession();
    const info = await session.send('SystemInfo.getProcessInfo');
    await session.detach();
    return info.processInfo.filter((p) => p.type === 'renderer')
        .reduce((sum, p) => sum + p.cpuTime, 0);
}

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
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const before = await rendererCpuSeconds(browser);
    await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
    const used = (await rendererCpuSeconds(browser)) - before;
    console.log(`idle in the edit loop: the renderer uses ${(used / idleSeconds * 100).toFixed(2)} ` +
                `% of a core (${idleSeconds} s)`);
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
