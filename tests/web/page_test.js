// The page in the machine's Chromium, headless, driven by puppeteer-core: typing, saving and a
// reload with the drawing loaded back, files put into a drive and downloaded, a key script
// played in the page against the native headless run, and the button for Ctrl-T. Files the page
// makes are compared byte for byte with what the native program makes from the same keys.
// Usage: node page_test.js PAGE-DIR VARNOK NODE-MODULES-DIR DOCS-DIR
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [pageDir, varnok, modulesDir, docsDir] = process.argv.slice(2).map((p) => path.resolve(p));
const puppeteer = require(path.join(modulesDir, 'puppeteer-core'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'varnok-page-test-'));
const startup = '"A" Enter "N" Enter "S" Enter "E" Enter';
const bound = 60000; // generous: the machine may be loaded

// Serves the page's directory and nothing else, as a local server would.
function serve(directory) {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                    '.wasm': 'application/wasm', '.png': 'image/png',
                    '.webmanifest': 'application/manifest+json' };
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(directory, name === '/' ? 'index.html' : path.basename(name));
        fs.readFile(file, (error, data) => {
            if (error) {
                response.writeHead(404);
                response.end();
                return;
            }
            response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'text/plain' });
            response.end(data);
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The native program's headless run of a key script in a drive of its own (its printer writes
// to printer.bin in the work directory).
function nativeRun(name, script, filesIn = {}) {
    const drive = path.join(work, 'native-' + name);
    fs.mkdirSync(drive, { recursive: true });
    childProcess.execFileSync(varnok, ['--glyph-files', drive]);
    for (const [file, bytes] of Object.entries(filesIn)) {
        fs.writeFileSync(path.join(drive, file), bytes);
    }
    const keys = path.join(work, name + '.keys');
    fs.writeFileSync(keys, script + '\n');
    const screenshot = path.join(work, name + '.png');
    const printer = path.join(work, name + '-printer.bin');
    childProcess.execFileSync(varnok, ['--headless', '--keys', keys, '--drive', 'A=' + drive,
                                       '--screenshot', screenshot, '--printer', printer],
                              { env: { ...process.env, XDG_DATA_HOME: path.join(work, 'xdg'),
                                       XDG_STATE_HOME: path.join(work, 'xdg-state') } });
    return { drive, screenshot, printer };
}

// Key script tokens as the keyboard gives them: quoted text typed, names pressed (with Ctrl+ and
// Alt+ held), "wait" waits until the program waits for a key again.
const keyNames = { Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', Up: 'ArrowUp', Down: 'ArrowDown',
                   Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End',
                   PgUp: 'PageUp', PgDn: 'PageDown', Backspace: 'Backspace' };

// The program waits for a key, or has ended.
async function idle(page) {
    await page.waitForFunction(() => window.varnokPage &&
                                   (window.varnokPage.idle || window.varnokPage.exitCode !== null),
                               { timeout: bound, polling: 20 });
}

async function play(page, script) {
    const tokens = script.match(/"[^"]*"|\S+/g) || [];
    for (const token of tokens) {
        await idle(page);
        if (token.startsWith('"')) {
            for (const character of token.slice(1, -1)) {
                await page.keyboard.type(character);
                await idle(page);
            }
            continue;
        }
        if (token === 'wait') {
            continue;
        }
        const parts = token.split('+');
        const name = parts.pop();
        const modifiers = parts.map((part) => ({ Ctrl: 'Control', Alt: 'Alt' }[part]));
        const key = keyNames[name] || (/^F\d+$/.test(name) ? name
            : /^\d$/.test(name) ? 'Digit' + name : 'Key' + name.toUpperCase());
        for (const modifier of modifiers) {
            await page.keyboard.down(modifier);
        }
        await page.keyboard.press(key);
        for (const modifier of modifiers.reverse()) {
            await page.keyboard.up(modifier);
        }
    }
    await idle(page);
}

// A file of a drive as the page keeps it (the program's file system, backed by IndexedDB).
async function driveFile(page, name) {
    const bytes = await page.evaluate((file) => Array.from(Module.FS.readFile(file)),
                                      '/varnok/A/' + name);
    return Buffer.from(bytes);
}

// answer: the button that answers the question a name the drive has asks.
async function putIntoDriveA(page, files, answer = null) {
    const before = await page.evaluate(() => window.varnokPage.filesPut);
    const input = await page.$('#upload');
    await input.uploadFile(...files);
    if (answer) {
        await shown(page, 'file-question');
        await page.click('#' + answer);
    }
    // Kept in IndexedDB too: a page loaded next reads the drives from there.
    await page.waitForFunction((count) => window.varnokPage.filesPut > count &&
                                   !window.varnokPage.syncing,
                               { timeout: bound }, before);
}

// Downloads land in the directory; waits for the file to be complete.
async function downloaded(directory, name) {
    const file = path.join(directory, name);
    for (let tries = 0; tries < bound / 50; ++tries) {
        if (fs.existsSync(file)) {
            return fs.readFileSync(file);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error('no download ' + name);
}

// started: waits until the program runs; a tab that must first be told whether to take over
// the drives is handed back before that. prepare(page) runs before the page is loaded.
// Closes the tab as a user does, letting the page ask first; gives the kinds of the questions
// the browser put, in order.
async function closeAsTheUserDoes(page) {
    const asked = [];
    page.on('dialog', (dialog) => asked.push(dialog.type()));
    const closed = new Promise((resolve) => page.once('close', resolve));
    await page.close({ runBeforeUnload: true });
    await closed;
    return asked;
}

async function openPage(browser, url, downloads, started = true, prepare = null) {
    const page = await browser.newPage();
    if (prepare) {
        await prepare(page);
    }
    // A program that stopped fails the test at once: the waits on it end with the page.
    page.on('pageerror', (error) => {
        console.log('page error: ' + error.message);
        page.close().catch(() => {});
    });
    page.on('console', (message) => console.log('page: ' + message.text()));
    // Leaving with a drawing unsaved asks; the tests leave all the same.
    page.on('dialog', (dialog) => {
        if (dialog.type() === 'beforeunload') {
            dialog.accept().catch(() => {});
        }
    });
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow',
                                                       downloadPath: downloads });
    await page.goto(url);
    if (started) {
        await page.waitForFunction(() => window.varnokPage && window.varnokPage.waits > 0,
                                   { timeout: bound });
    }
    return page;
}

// The recovery file is written while the editor waits (about once a second while the session
// changes) and kept in IndexedDB. All keys have been read: once the file is written after that,
// or five seconds have gone without a write (a change is written within about 1.25 s, so it
// was written before), it holds everything typed; then the drives must be synced.
async function sessionKept(page) {
    const typedAt = await page.evaluate(() => Date.now());
    await page.waitForFunction((since) => {
        try {
            const file = Module.FS.stat('/varnok/state/session.vnkr');
            const written = file.mtime.getTime() >= since || Date.now() - since > 5000;
            return file.size > 0 && written && !window.varnokPage.syncing;
        } catch (error) {
            return false;
        }
    }, { timeout: bound }, typedAt);
}

// The drives' files as IndexedDB holds them, by path (null for a folder): what a page loaded
// next reads.
async function storedFiles(page) {
    return page.evaluate(() => new Promise((done, failed) => {
        const request = indexedDB.open('/varnok');
        request.onerror = () => failed(request.error);
        request.onsuccess = () => {
            const files = request.result.transaction(['FILE_DATA']).objectStore('FILE_DATA');
            const keys = files.getAllKeys();
            const values = files.getAll();
            values.onerror = () => failed(values.error);
            values.onsuccess = () => {
                const found = {};
                keys.result.forEach((key, index) => {
                    const contents = values.result[index].contents;
                    found[key] = contents ? Array.from(contents) : null;
                });
                request.result.close();
                done(found);
            };
        };
    }));
}

// A tab that finds no Web Locks: it writes the drives beside any other tab, as two writers
// would if ownership ever failed.
async function withoutLocks(page) {
    await page.evaluateOnNewDocument(() => {
        Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
    });
}

async function allSynced(page) {
    await page.waitForFunction(() => !window.varnokPage.syncing, { timeout: bound });
}

// Every file of drives A to D by drive and name, as the page's file system holds them.
async function allDriveFiles(page) {
    return page.evaluate(() => {
        const files = {};
        for (const letter of ['A', 'B', 'C', 'D']) {
            for (const name of Module.FS.readdir('/varnok/' + letter)) {
                const file = '/varnok/' + letter + '/' + name;
                if (name[0] !== '.' && Module.FS.isFile(Module.FS.stat(file).mode)) {
                    files[letter + '/' + name] = Array.from(Module.FS.readFile(file));
                }
            }
        }
        return files;
    });
}

async function shown(page, id) {
    // Polled by time: a tab in the background draws no frames.
    await page.waitForFunction((element) => !document.getElementById(element).hidden,
                               { timeout: bound, polling: 50 }, id);
}

async function noticeText(page) {
    return page.$eval('#notice', (e) => e.textContent);
}

async function recoveryOffered(page) {
    return page.evaluate(() => !document.getElementById('recovery').hidden);
}

// Where a pixel of the 320 x 200 screen is on the page: its middle.
async function screenAt(page) {
    const box = await page.$eval('#screen', (canvas) => {
        const r = canvas.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return { box, at: (x, y) => [box.left + (x + 0.5) * box.width / 320,
                                 box.top + (y + 0.5) * box.height / 200] };
}

// The text of the readout's entry for the term, or null while it has none.
async function readout(page, term) {
    return page.evaluate((wanted) => {
        for (const dt of document.querySelectorAll('#panel-readout dt')) {
            if (dt.textContent === wanted) {
                return dt.nextElementSibling.textContent;
            }
        }
        return null;
    }, term);
}

async function outlineBox(page, id) {
    return page.$eval('#' + id, (outline) => {
        if (outline.hidden) {
            return null;
        }
        const r = outline.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    });
}

// Clicks the panel's element whose text is the text, once the program waits.
async function clickPanel(page, selector, text) {
    await idle(page);
    const found = await page.$$eval(selector, (elements, wanted) => {
        const index = elements.findIndex((element) => element.textContent === wanted);
        if (index >= 0) {
            elements[index].setAttribute('data-test-click', 'yes');
        }
        return index;
    }, text);
    assert.ok(found >= 0, 'the panel has ' + selector + ' "' + text + '"');
    await page.click('[data-test-click="yes"]');
    await page.$eval('[data-test-click="yes"]', (element) => {
        element.removeAttribute('data-test-click');
    });
    await idle(page);
}

// The screen's pixels as the canvas holds them, row by row, one RGBA number a pixel.
async function canvasPixels(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const copy = document.createElement('canvas');
        copy.width = canvas.width;
        copy.height = canvas.height;
        const graphics = copy.getContext('2d');
        graphics.drawImage(canvas, 0, 0);
        const data = new Uint32Array(graphics.getImageData(0, 0, copy.width, copy.height).data
            .buffer);
        return { width: copy.width, height: copy.height, pixels: Array.from(data) };
    });
}

// The screen as the page shows it, in device pixels, against the canvas's own pixels: the canvas
// lies on a whole device pixel and each of its pixels covers a block of whole device pixels all
// of its colour. The screen blinks: a picture of the page matches the canvas before or after it.
async function checkWholeDevicePixels(page, ratio) {
    const box = await page.$eval('#screen', (canvas) => {
        const r = canvas.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const before = await canvasPixels(page);
    const shot = await page.screenshot({ encoding: 'base64' });
    const after = await canvasPixels(page);
    const device = (value) => value * ratio;
    // Layout keeps positions in 64ths of a CSS pixel: within that of a whole device pixel.
    const whole = (value) => Math.abs(value - Math.round(value)) <= ratio / 64 + 1e-6;
    const across = Math.round(device(box.width)) / before.width;
    const down = Math.round(device(box.height)) / before.height;
    const where = `at ratio ${ratio}, ${before.width} x ${before.height}: canvas at ` +
        `${device(box.left)}, ${device(box.top)}, ${across} x ${down} device pixels a pixel`;
    assert.ok(whole(device(box.left)) && whole(device(box.top)), 'placed on a device pixel ' +
              where);
    assert.ok(whole(device(box.width)) && whole(device(box.height)) &&
              Number.isInteger(across) && Number.isInteger(down) && across >= 1,
              'whole device pixels ' + where);
    const found = await page.evaluate(async (picture, geometry, screens) => {
        const image = await createImageBitmap(await (await fetch('data:image/png;base64,' +
                                                                  picture)).blob());
        const copy = new OffscreenCanvas(image.width, image.height);
        const graphics = copy.getContext('2d');
        graphics.drawImage(image, 0, 0);
        const shown = new Uint32Array(graphics.getImageData(0, 0, image.width, image.height).data
            .buffer);
        const [left, top, across, down] = geometry;
        // The picture may place the whole canvas a device pixel or two from where layout says:
        // the screen must be there, every block whole, at one of those places.
        const matches = (screen, dx, dy) => {
            for (let y = 0; y < screen.height * down; ++y) {
                const row = (top + dy + y) * image.width + left + dx;
                for (let x = 0; x < screen.width * across; ++x) {
                    if (shown[row + x] !== screen.pixels[Math.floor(y / down) * screen.width +
                                                         Math.floor(x / across)]) {
                        return false;
                    }
                }
            }
            return true;
        };
        for (let dy = -2; dy <= 2; ++dy) {
            for (let dx = -2; dx <= 2; ++dx) {
                if (screens.some((screen) => matches(screen, dx, dy))) {
                    return [dx, dy];
                }
            }
        }
        return null;
    }, shot, [Math.round(device(box.left)), Math.round(device(box.top)), Math.round(across),
              Math.round(down)], [before, after]);
    assert.ok(found !== null, 'device pixels unlike the canvas ' + where);
}

// Where the page's focus is: the element's id, or its text.
async function focused(page) {
    return page.evaluate(() => {
        const element = document.activeElement;
        return element.id || element.textContent.trim();
    });
}

const tests = {

    // Keyboard only: Tab is the editor's while the screen has the focus; Shift-F11 takes the
    // keyboard to the page's buttons, Tab walks them (the focus shows), Enter and Space work
    // them, Esc gives the keyboard back to the screen. The screen has a role and a label, and the
    // notices are the page's only live region.
    async keyboardReachesThePageControls(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-keyboard'));
        await play(page, startup);
        assert.deepStrictEqual(await page.$eval('#screen', (canvas) =>
            [canvas.getAttribute('role'), !!canvas.getAttribute('aria-label')]),
                               ['application', true]);
        assert.deepStrictEqual(await page.$$eval('[aria-live], [role=status], [role=alert], ' +
                                                 '[role=log]', (found) => found.map((e) => e.id)),
                               ['notices']);
        // A placed symbol changes the panel (the drawing's mark, the readout), not the notices:
        // the live region tells nothing again.
        await page.evaluate(() => {
            window.liveChanges = 0;
            new MutationObserver((changes) => { window.liveChanges += changes.length; })
                .observe(document.getElementById('notices'),
                         { subtree: true, childList: true, characterData: true });
        });
        await play(page, 'Enter');
        assert.ok(await page.$eval('#panel-drawing', (p) => p.textContent.endsWith('*')));
        assert.strictEqual(await page.evaluate(() => window.liveChanges), 0);
        const hint = await page.$eval('#leave-hint', (element) => element.textContent);
        assert.ok(hint.includes('Shift-F11'), 'the page names the key');
        const waits = await page.evaluate(() => window.varnokPage.waits);
        await page.keyboard.press('Tab');
        await page.waitForFunction((before) => window.varnokPage.waits > before &&
                                       window.varnokPage.idle, { timeout: bound }, waits);
        assert.strictEqual(await focused(page), 'screen', 'Tab stays the editor\'s');
        await page.keyboard.down('Shift');
        await page.keyboard.press('F11');
        await page.keyboard.up('Shift');
        assert.notStrictEqual(await focused(page), 'screen');
        const seen = [];
        for (let presses = 0; presses < 10 && (await focused(page)) !== 'panel-toggle';
             ++presses) {
            seen.push(await focused(page));
            await page.keyboard.press('Tab');
        }
        assert.strictEqual(await focused(page), 'panel-toggle', 'reached by Tab after ' + seen);
        assert.ok(await page.$eval('#panel-toggle', (b) => b.matches(':focus-visible') &&
                                   getComputedStyle(b).outlineStyle !== 'none'),
                  'the focus shows');
        const sideHidden = () => page.$eval('#side', (side) => side.hidden);
        assert.strictEqual(await sideHidden(), false);
        await page.keyboard.press('Enter');
        assert.strictEqual(await sideHidden(), true, 'Enter works the button');
        await page.keyboard.press('Space');
        assert.strictEqual(await sideHidden(), false, 'Space works it');
        await page.keyboard.press('Tab');
        assert.strictEqual(await focused(page), 'key-bar-toggle');
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        assert.strictEqual(await focused(page), 'panel-toggle', 'Shift-Tab goes back');
        await page.keyboard.press('Escape');
        assert.strictEqual(await focused(page), 'screen', 'Esc gives the keyboard back');
        await idle(page);
        await page.close();
    },

    // Each symbol of the panel is drawn as the screen draws it: its picture is one of the
    // screen's cells, pixel for pixel, and not that cell with its halves swapped.
    async panelPicturesAreTheScreensCells(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-pictures'));
        await play(page, startup);
        const screen = await canvasPixels(page);
        // The selected symbol is shown marked on the screen, the others as they are.
        const pictures = await page.$$eval('#panel-symbols button:not(.selected) canvas',
                                           (canvases) => canvases.map((canvas) => Array.from(
                                               new Uint32Array(canvas.getContext('2d')
                                                   .getImageData(0, 0, 8, 8).data.buffer))));
        assert.ok(pictures.length > 0, 'the panel shows symbols');
        const cellAt = (x, y) => {
            const cell = [];
            for (let row = 0; row < 8; ++row) {
                for (let column = 0; column < 8; ++column) {
                    cell.push(screen.pixels[(y + row) * screen.width + x + column]);
                }
            }
            return cell.join(',');
        };
        const cells = new Set();
        for (let y = 0; y + 8 <= screen.height; ++y) {
            for (let x = 0; x + 8 <= screen.width; ++x) {
                cells.add(cellAt(x, y));
            }
        }
        const swapped = (picture) => picture.map((_, i) => picture[(i & ~7) | ((i & 7) ^ 4)]);
        let asymmetric = 0;
        pictures.forEach((picture, index) => {
            assert.ok(cells.has(picture.join(',')), 'panel symbol ' + index + ' is on the screen');
            if (swapped(picture).join(',') !== picture.join(',')) {
                asymmetric += 1;
            }
        });
        assert.ok(asymmetric > 0, 'some symbol tells its halves apart');
        await page.close();
    },

    // Whole device pixels at each ratio, on the editor's screen and on the help's 640-pixel text
    // screen (its pixels half as wide as high).
    async wholeDevicePixelsAtEveryRatio(browser, base) {
        const widths = new Set();
        for (const ratio of [1, 1.25, 1.5, 2]) {
            const page = await browser.newPage();
            await page.setViewport({ width: 1100, height: 760, deviceScaleFactor: ratio });
            await page.goto(base);
            await page.waitForFunction(() => window.varnokPage && window.varnokPage.idle,
                                       { timeout: bound, polling: 20 });
            if (await recoveryOffered(page)) {
                await page.click('#recover-no');
                await idle(page);
            }
            await play(page, startup);
            widths.add(await page.$eval('#screen', (canvas) => canvas.width));
            await checkWholeDevicePixels(page, ratio);
            await play(page, 'F1'); // the help, on the 80-column text screen
            widths.add(await page.$eval('#screen', (canvas) => canvas.width));
            await checkWholeDevicePixels(page, ratio);
            await page.close();
        }
        assert.deepStrictEqual([...widths].sort((a, b) => a - b), [320, 640], 'both screens were seen');
    },

    // A phone: the screen fits the width beside nothing, the panel below it; a touch gesture
    // reaches the program (touch-action); a long press places the symbol, a drag marks an area,
    // and the key bar's keys type.
    async phoneTouchPlacesAndMarks(browser, base) {
        const page = await browser.newPage();
        await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                                 hasTouch: true });
        await page.goto(base);
        await page.waitForFunction(() => window.varnokPage && window.varnokPage.waits > 0,
                                   { timeout: bound });
        assert.strictEqual(await page.$eval('#key-bar', (bar) => bar.hidden), false,
                           'a touch screen shows the key bar');
        // The start-up questions answered from the key bar and by typing.
        for (const letter of ['A', 'N', 'S', 'E']) {
            await idle(page);
            await page.keyboard.type(letter);
            await idle(page);
            await page.click('#key-bar button[data-code="Enter"]');
        }
        await idle(page);
        const { box, at } = await screenAt(page);
        assert.ok(box.left >= 0 && box.left + box.width <= 390 && box.width >= 320,
                  'the screen fits the width: ' + JSON.stringify(box));
        const side = await page.$eval('#side', (aside) => aside.getBoundingClientRect().top);
        assert.ok(side >= box.top + box.height, 'the panel is below the screen: ' + side + ' ' + JSON.stringify(box));
        assert.strictEqual(await page.$eval('#screen', (c) => getComputedStyle(c).touchAction),
                           'none');
        const session = await page.createCDPSession();
        const touch = (type, points) => session.send('Input.dispatchTouchEvent', {
            type, touchPoints: points.map(([x, y]) => ({ x, y })) });
        const drawing = () => page.$eval('#panel-drawing', (p) => p.textContent);
        assert.ok(!(await drawing()).endsWith('*'));
        // A long press: held until the symbol is placed (the drawing changed).
        const [px, py] = at(100, 60);
        await touch('touchStart', [[px, py]]);
        await page.waitForFunction(() =>
            document.getElementById('panel-drawing').textContent.endsWith('*'),
                                   { timeout: bound });
        await touch('touchEnd', []);
        await idle(page);
        assert.match(await readout(page, 'At the cursor'), /^column 12, row 7: /);
        // A tap moves the cursor.
        const [tx, ty] = at(200, 100);
        await touch('touchStart', [[tx, ty]]);
        await touch('touchEnd', []);
        await page.waitForFunction(() => {
            const found = Array.from(document.querySelectorAll('#panel-readout dt'))
                .find((dt) => dt.textContent === 'At the cursor');
            return found && found.nextElementSibling.textContent.startsWith('column 25, row 12:');
        }, { timeout: bound });
        // A drag from one cell to another marks the cells between.
        const [sx, sy] = at(20, 20);
        const [ex, ey] = at(70, 50);
        await touch('touchStart', [[sx, sy]]);
        for (let step = 1; step <= 5; ++step) {
            await touch('touchMove', [[sx + (ex - sx) * step / 5, sy + (ey - sy) * step / 5]]);
        }
        await page.waitForFunction(() => !document.getElementById('drag-outline').hidden,
                                   { timeout: bound });
        const outline = await outlineBox(page, 'drag-outline');
        await touch('touchEnd', []);
        await idle(page);
        const near = (a, b) => Math.abs(a - b) <= box.width / 320 * 8;
        assert.ok(near(outline.left, sx) && near(outline.top, sy) &&
                  near(outline.right, ex) && near(outline.bottom, ey),
                  'the marked area spans the drag: ' + JSON.stringify(outline));
        await session.detach();
        await page.close();
    },

    // Installable: Chromium finds no installability error in the manifest and the page.
    async manifestMakesItInstallable(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-install'));
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                   { timeout: bound });
        const session = await page.createCDPSession();
        const manifest = await session.send('Page.getAppManifest');
        assert.deepStrictEqual(manifest.errors, []);
        const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
        assert.deepStrictEqual(installabilityErrors, []);
        await session.detach();
        await page.close();
    },

    // A new version of the page waits: the running session goes on under the version it started
    // with, the page offers the new one, and only the user's yes reloads into it.
    async updateWaitsForTheUsersYes(browser) {
        const copy = path.join(work, 'page-copy');
        fs.cpSync(pageDir, copy, { recursive: true });
        const server = await serve(copy);
        const url = 'http://127.0.0.1:' + server.address().port + '/';
        try {
            const page = await openPage(browser, url, path.join(work, 'downloads-update'));
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                       { timeout: bound });
            await play(page, startup + ' "x"');
            const worker = path.join(copy, 'sw.js');
            fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8')
                .replace(/const version = '[^']*'/, "const version = 'next'"));
            await page.evaluate(() => window.varnokApp.worker.update());
            await page.waitForFunction(() => !document.getElementById('update').hidden,
                                       { timeout: bound });
            assert.strictEqual(await page.evaluate(() => window.varnokPage.exitCode), null);
            const kept = () => page.evaluate(async () =>
                (await caches.keys()).filter((name) => name.startsWith('varnok-page-')));
            const before = await kept();
            assert.ok(before.some((name) => name !== 'varnok-page-next'),
                      'the new version waits, the files of the running one stay: ' + before);
            assert.ok(await page.evaluate(() => window.varnokApp.worker.waiting !== null));
            await page.evaluate(() => { window.sameSession = true; });
            await play(page, '"y"'); // the session still answers
            assert.strictEqual(await page.evaluate(() => window.sameSession), true,
                               'no reload before the yes');
            const reloaded = page.waitForNavigation({ timeout: bound });
            await page.click('#update-now');
            await reloaded;
            await page.waitForFunction(() => window.varnokPage && window.varnokPage.waits > 0,
                                       { timeout: bound });
            assert.strictEqual(await page.evaluate(() => window.sameSession), undefined);
            await page.waitForFunction(async () => (await caches.keys())
                .filter((name) => name.startsWith('varnok-page-')).join() === 'varnok-page-next',
                                       { timeout: bound });
            await page.close();
        } finally {
            server.close();
        }
    },

    // Offline: once the service worker keeps the page, a reload without a network is served by
    // it and the program starts; a drawing saved before is still there.
    async offlineReloadFromTheServiceWorker(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-offline'));
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                   { timeout: bound });
        await page.setOfflineMode(true);
        const response = await page.reload();
        assert.ok(response.fromServiceWorker(), 'the page came from the service worker');
        await page.waitForFunction(() => window.varnokPage && window.varnokPage.firstFrameAt,
                                   { timeout: bound });
        assert.strictEqual(await page.$eval('#loading', (p) => p.hidden), true,
                           'the loading notice goes with the first frame');
        if (await recoveryOffered(page)) {
            await page.click('#recover-no');
        }
        await play(page, startup);
        assert.strictEqual(await page.evaluate(() => window.varnokApp.updateOffered), false);
        await page.setOfflineMode(false);
        await page.close();
    },

    // The pointer over the screen: the readout names the cell under it (the symbol a right click
    // placed there, then the blank cell beside it, one column on) and the outline lies over that
    // cell; off the screen, neither.
    async hoverReadoutNamesTheCell(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-hover'));
        await play(page, startup);
        const { box, at } = await screenAt(page);
        const selected = await readout(page, 'Selected symbol');
        const name = selected.split(' (')[0];
        assert.ok(name && name !== 'glyph 0', 'a symbol is selected: ' + selected);
        await page.mouse.click(...at(100, 80), { button: 'right' });
        await idle(page);
        await page.waitForFunction((wanted) => {
            const text = document.getElementById('panel-readout').textContent;
            return text.includes('Under the pointer') && text.includes(wanted);
        }, { timeout: bound }, ': ' + name);
        const under = await readout(page, 'Under the pointer');
        const [, column, row] = under.match(/^column (\d+), row (\d+): /).map(Number);
        const cellSize = 8 * box.width / 320;
        const outlined = async (x, y) => {
            const [px, py] = at(x, y);
            const outline = await outlineBox(page, 'hover-outline');
            assert.ok(outline, 'the hovered cell is outlined');
            assert.ok(outline.left <= px && px <= outline.right && outline.top <= py &&
                      py <= outline.bottom, 'the outline lies over the pointer');
            assert.ok(Math.abs(outline.right - outline.left - cellSize) < 1 &&
                      Math.abs(outline.bottom - outline.top - cellSize) < 1,
                      'the outline is one cell: ' + JSON.stringify(outline));
            return outline;
        };
        const first = await outlined(100, 80);
        await page.mouse.move(...at(108, 80));
        const beside = 'column ' + (column + 1) + ', row ' + row + ': ';
        await page.waitForFunction((wanted) => document.getElementById('panel-readout')
            .textContent.includes(wanted), { timeout: bound }, beside);
        assert.doesNotMatch(await readout(page, 'Under the pointer'), new RegExp(name));
        const second = await outlined(108, 80);
        assert.ok(Math.abs(second.left - first.left - cellSize) < 1, 'one cell on');
        await page.mouse.move(box.left + box.width + 20, box.top - 20);
        await page.waitForFunction(() => document.getElementById('hover-outline').hidden,
                                   { timeout: bound });
        assert.strictEqual(await readout(page, 'Under the pointer'), null);
        await page.close();
    },

    // While a drag marks, its area is outlined over the screen, from the cell it began in to
    // the cell under the pointer; the outline goes with the release.
    async dragOutlinesWhatItMarks(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-drag'));
        await play(page, startup);
        const { at } = await screenAt(page);
        await page.mouse.move(...at(90, 70));
        await page.mouse.down();
        await page.mouse.move(...at(130, 100), { steps: 4 });
        await page.waitForFunction(() => !document.getElementById('drag-outline').hidden,
                                   { timeout: bound });
        const area = await outlineBox(page, 'drag-outline');
        for (const [x, y] of [at(90, 70), at(130, 100)]) {
            assert.ok(area.left <= x && x <= area.right && area.top <= y && y <= area.bottom,
                      'the drag outline holds ' + x + ', ' + y + ': ' + JSON.stringify(area));
        }
        const [outsideX] = at(140, 100);
        assert.ok(outsideX > area.right, 'the outline ends at the cell under the pointer');
        await page.mouse.up();
        await page.waitForFunction(() => document.getElementById('drag-outline').hidden,
                                   { timeout: bound });
        await page.close();
    },

    // While F3 asks for a name the panel lists the drive's drawings; a click on one types its
    // name, and Enter loads it: the same drawing as the native program's with the name typed.
    async fileListTypesTheName(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-file-list'));
        const saved = startup + ' "R1" F9 "fl1" Enter Alt+2';
        await play(page, saved + ' F3');
        await page.waitForFunction(() => !document.getElementById('panel-question').hidden,
                                   { timeout: bound });
        const rows = await page.$$eval('#question-files tbody tr', (trs) =>
            trs.map((tr) => Array.from(tr.cells, (cell) => cell.textContent)));
        const row = rows.find((cells) => /^fl1$/i.test(cells[0]));
        assert.ok(row, 'the saved drawing is listed: ' + JSON.stringify(rows));
        const size = (await driveFile(page, 'VNK-ART.FL1')).length;
        assert.strictEqual(row[1], size + ' B');
        assert.match(row[2], /^\d{4}-\d\d-\d\d \d\d:\d\d$/);
        await clickPanel(page, '#question-files .file-name', row[0]);
        const rest = ' Enter F9 Backspace "cpy" Enter';
        await play(page, rest);
        await page.waitForFunction(() => document.getElementById('panel-question').hidden,
                                   { timeout: bound });
        const native = nativeRun('file-list', saved + ' F3 "' + row[0] + '"' + rest);
        const want = fs.readFileSync(path.join(native.drive, 'VNK-ART.CPY'));
        const unloaded = nativeRun('file-list-none', saved + ' F9 "cpy" Enter');
        assert.notDeepStrictEqual(want,
                                  fs.readFileSync(path.join(unloaded.drive, 'VNK-ART.CPY')));
        assert.deepStrictEqual(await driveFile(page, 'VNK-ART.CPY'), want);
        await page.close();
    },

    // The start-up question of the glyph set explains its answers and shows the palettes of
    // both sets, each symbol a picture named in its tooltip.
    async setQuestionShowsThePalettes(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-set-question'));
        await play(page, '"A" Enter "N" Enter "S" Enter');
        await page.waitForFunction(() => document.querySelectorAll(
            '#question-palettes .question-palette').length === 2, { timeout: bound });
        const sets = await page.$$eval('#question-palettes .question-palette', (palettes) =>
            palettes.map((palette) => ({
                label: palette.querySelector('span').textContent,
                pictures: Array.from(palette.querySelectorAll('canvas'), (canvas) => ({
                    title: canvas.title,
                    // Not blank: some pixel is not the background's.
                    drawn: (() => {
                        const data = canvas.getContext('2d').getImageData(0, 0, 8, 8).data;
                        return data.some((value, i) => i % 4 !== 3 && value !== data[i % 4]);
                    })(),
                })),
            })));
        assert.deepStrictEqual(sets.map((set) => set.label), ['Set E:', 'Set G:']);
        for (const set of sets) {
            assert.ok(set.pictures.length >= 8, set.label + ' shows its palette');
            assert.ok(set.pictures.filter((picture) => picture.drawn).length >= 8,
                      set.label + ' pictures are drawn');
        }
        assert.ok(sets[0].pictures.some((picture) => /^resistor /.test(picture.title)));
        assert.match(await page.$eval('#question-field', (e) => e.textContent), /E or G/);
        await page.close();
    },

    // F10 with a drawing not saved: the panel names it while the question asks.
    async endingNamesTheUnsavedDrawings(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-ending'));
        await play(page, startup + ' "R1" Alt+3 "R2" F9 "two" Enter F10');
        await page.waitForFunction(() => !document.getElementById('panel-ending').hidden,
                                   { timeout: bound });
        const names = await page.$$eval('#panel-unsaved li', (items) =>
            items.map((item) => item.textContent));
        assert.deepStrictEqual(names.map((name) => name.split(' ').slice(0, 2).join(' ')),
                               ['drawing 1'], 'drawing 1 only: ' + JSON.stringify(names));
        await page.close();
    },

    // The wheel with Ctrl held over the screen turns the selected symbol, a notch an Alt-R,
    // either way, and the page does not zoom.
    async ctrlWheelTurnsTheSymbol(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-ctrl-wheel'));
        await play(page, startup);
        const { at } = await screenAt(page);
        await page.mouse.move(...at(100, 80));
        await idle(page);
        await page.keyboard.down('Control');
        await page.mouse.wheel({ deltaY: -100 });
        await idle(page);
        await page.mouse.wheel({ deltaY: 200 });
        await idle(page);
        await page.keyboard.up('Control');
        await page.waitForFunction(() => document.querySelector('#turn-state .current')
            .textContent === '3', { timeout: bound });
        assert.strictEqual(await page.evaluate(() => window.visualViewport.scale), 1);
        await play(page, 'F9 "whl" Enter');
        const native = nativeRun('ctrl-wheel', startup + ' Alt+R Alt+R Alt+R F9 "whl" Enter');
        assert.deepStrictEqual(await driveFile(page, 'VNK-ART.WHL'),
                               fs.readFileSync(path.join(native.drive, 'VNK-ART.WHL')));
        await page.close();
    },

    // The key list's entries send their keys: a line of one key, a choice of a line's menu, the
    // turn button; the drawing saved is the native program's with those keys typed.
    async keyEntriesSendTheirKeys(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-key-entries'));
        await play(page, startup);
        // The palette's tooltips name the keys that place and turn the symbol.
        const tips = await page.$$eval('#panel-symbols button', (buttons) =>
            buttons.map((button) => button.title));
        const wire = tips.find((tip) => tip.startsWith('wire'));
        assert.match(wire, /Alt-W places it/);
        assert.match(wire, /Alt-R places it turned/);
        assert.doesNotMatch(tips.find((tip) => tip.startsWith('resistor')), /Alt-W/);
        await clickPanel(page, '#panel-keys .key-button', 'Alt-R  symbol, next turn');
        await clickPanel(page, '#panel-keys summary', 'Alt-W wire  Alt-E corner');
        await clickPanel(page, '#panel-keys .key-choices .key-button', 'Alt-E');
        assert.ok(!(await page.$eval('#panel-keys details[open]', () => true).catch(() => false)),
                  'the menu closes with the choice');
        await clickPanel(page, '#panel-keys summary', 'arrows  move the cursor');
        await clickPanel(page, '#panel-keys .key-choices .key-button', 'Down');
        await clickPanel(page, '#panel-turn button', 'Turn (Alt-R)');
        await page.waitForFunction(() => document.querySelector('#turn-state .current')
            .textContent === '3', { timeout: bound });
        await clickPanel(page, '#panel-turn button', 'Turn back');
        await play(page, 'F9 "clk" Enter');
        const keys = ' Alt+R Alt+E Down Alt+R Alt+R Alt+R Alt+R F9 "clk" Enter';
        const native = nativeRun('key-entries', startup + keys);
        const want = fs.readFileSync(path.join(native.drive, 'VNK-ART.CLK'));
        const without = nativeRun('no-key-entries', startup + ' F9 "clk" Enter');
        assert.notDeepStrictEqual(want, fs.readFileSync(path.join(without.drive, 'VNK-ART.CLK')));
        assert.deepStrictEqual(await driveFile(page, 'VNK-ART.CLK'), want);
        await page.close();
    },
    // Typed keys, F9, a reload, F3: the drawing comes back from the browser's store, and the
    // file saved equals the native program's for the same keys.
    async savedDrawingSurvivesAReload(browser, base) {
        const keys = startup + ' Alt+E Alt+E Right "R1" F9 "tst" Enter';
        const downloads = path.join(work, 'downloads-reload');
        let page = await openPage(browser, base, downloads);
        await play(page, keys);
        const native = nativeRun('typed', keys);
        const nativeFile = fs.readFileSync(path.join(native.drive, 'VNK-ART.TST'));
        assert.deepStrictEqual(await driveFile(page, 'VNK-ART.TST'), nativeFile);
        await sessionKept(page);

        // The panel beside the screen names the drawing.
        assert.match(await page.$eval('#panel-drawing', (e) => e.textContent), /tst/);

        // The drive list offers the file as a download.
        await page.click('a[data-path="/varnok/A/VNK-ART.TST"]');
        assert.deepStrictEqual(await downloaded(downloads, 'VNK-ART.TST'), nativeFile);

        await page.reload();
        await page.waitForFunction(() => !document.getElementById('recovery').hidden,
                                   { timeout: bound });
        await page.click('#recover-no');
        const reloaded = startup + ' F3 "tst" Enter F9 Backspace "two" Enter';
        await play(page, reloaded);
        const again = nativeRun('reloaded', reloaded, { 'VNK-ART.TST': nativeFile });
        assert.deepStrictEqual(await driveFile(page, 'VNK-ART.TWO'),
                               fs.readFileSync(path.join(again.drive, 'VNK-ART.TWO')),
                               'F3 after the reload loads the drawing saved before it');
        await page.close();
    },

    // After a reload the last session is offered before the start-up questions, and taken up it
    // has the drawing again.
    async lastSessionIsOfferedAfterAReload(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-recover'));
        if (await recoveryOffered(page)) {
            await page.click('#recover-no');
        }
        await play(page, startup + ' "LOST" Alt+E');
        await sessionKept(page);
        await page.reload();
        await page.waitForFunction(() => !document.getElementById('recovery').hidden,
                                   { timeout: bound });
        // Answered by its key, F12 as in the window; the keys pressed before are dropped.
        await play(page, '"zz" F12');
        assert.ok(!(await recoveryOffered(page)), 'the offer is answered');
        await play(page, 'F9 "rec" Enter');
        const saved = await driveFile(page, 'VNK-ART.REC');
        const native = nativeRun('lost', startup + ' "LOST" Alt+E F9 "rec" Enter');
        assert.deepStrictEqual(saved, fs.readFileSync(path.join(native.drive, 'VNK-ART.REC')));
        await page.close();
    },

    // The mouse as in the window: a right click places the symbol at the cell, a left drag marks
    // an area (copied with Ctrl-C and pasted by a click and Ctrl-P); the same as the native run
    // of the same pointer tokens.
    async mouseClicksAsTheWindowDoes(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-mouse'));
        await play(page, startup);
        const box = await page.$eval('#screen', (canvas) => {
            const r = canvas.getBoundingClientRect();
            return { left: r.left, top: r.top, width: r.width, height: r.height };
        });
        const at = (x, y) => [box.left + (x + 0.5) * box.width / 320,
                              box.top + (y + 0.5) * box.height / 200];
        await page.mouse.click(...at(100, 80), { button: 'right' });
        await idle(page);
        await page.mouse.move(...at(90, 70));
        await page.mouse.down();
        await page.mouse.move(...at(110, 90), { steps: 4 });
        await page.mouse.up();
        await play(page, 'Ctrl+C');
        await page.mouse.click(...at(180, 120));
        await play(page, 'Ctrl+P F9 "mse" Enter');
        const native = nativeRun('mouse', startup + ' rclick 100 80 drag 90 70 110 90 Ctrl+C ' +
                                 'click 180 120 Ctrl+P F9 "mse" Enter');
        const want = fs.readFileSync(path.join(native.drive, 'VNK-ART.MSE'));
        const empty = nativeRun('no-mouse', startup + ' F9 "mse" Enter');
        assert.notDeepStrictEqual(want, fs.readFileSync(path.join(empty.drive, 'VNK-ART.MSE')));
        assert.deepStrictEqual(await driveFile(page, 'VNK-ART.MSE'), want);
        await page.close();
    },

    // F8 in the page: the job is offered as the printer's bytes, the same as the native
    // program's, and as a picture of the paper.
    async printJobIsOffered(browser, base) {
        const codes = path.join(work, 'VNK-PRN.CDE');
        fs.writeFileSync(codes, '51,24,51,13,76,192,3\r\n');
        const page = await openPage(browser, base, path.join(work, 'downloads-print'));
        await putIntoDriveA(page, [codes], 'file-replace'); // over the first start's codes
        const keys = startup + ' "R1" F8 "f" Enter';
        await play(page, keys);
        await page.waitForFunction(() => window.varnokPage.jobs === 1, { timeout: bound });
        const job = await page.evaluate(async () => {
            const link = document.querySelector('#jobs a[download="PRINT-1.BIN"]');
            const bytes = await (await fetch(link.href)).arrayBuffer();
            const picture = document.querySelector('#jobs img');
            await picture.decode();
            return { bytes: Array.from(new Uint8Array(bytes)), width: picture.naturalWidth };
        });
        const native = nativeRun('print', keys + ' wait', {
            'VNK-PRN.CDE': fs.readFileSync(codes) });
        assert.deepStrictEqual(Buffer.from(job.bytes), fs.readFileSync(native.printer));
        assert.ok(job.width > 1000, 'the paper at 144 dpi is wider than 1000 pixels');
        await page.close();
    },

    // A fresh page's first start puts the printer codes on drive A, as the desktop's default
    // drive A gets them, so F8 prints at once: the job is the native program's with those codes.
    async firstStartPrintsWithF8(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-first-print'));
        assert.ok(!(await recoveryOffered(page)), 'a fresh page has no session to offer');
        const codes = await driveFile(page, 'VNK-PRN.CDE');
        assert.ok(codes.length > 0, 'the printer-code file is on drive A');
        const keys = startup + ' "R1" F8 "f" Enter';
        await play(page, keys);
        await page.waitForFunction(() => window.varnokPage.jobs === 1, { timeout: bound });
        const bytes = await page.evaluate(async () => {
            const link = document.querySelector('#jobs a[download="PRINT-1.BIN"]');
            return Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer()));
        });
        const native = nativeRun('first-print', keys + ' wait', { 'VNK-PRN.CDE': codes });
        assert.deepStrictEqual(Buffer.from(bytes), fs.readFileSync(native.printer));
        await page.close();
    },

    // A drawing made by the desktop program, put into drive A by the file input, loads with F3;
    // saved again it is the same file the desktop program saves.
    async fileInputFillsADrive(browser, base) {
        const made = nativeRun('led', fs.readFileSync(path.join(docsDir, 'export-example.keys'),
                                                      'utf8'));
        const led = path.join(made.drive, 'VNK-ART.LED');
        const downloads = path.join(work, 'downloads-input');
        const page = await openPage(browser, base, downloads);
        if (await recoveryOffered(page)) {
            await page.click('#recover-no');
        }
        await putIntoDriveA(page, [led]);
        const keys = startup + ' F3 "led" Enter F9 Backspace "cpy" Enter';
        await play(page, keys);
        const native = nativeRun('copy', keys, { 'VNK-ART.LED': fs.readFileSync(led) });
        assert.deepStrictEqual(await driveFile(page, 'VNK-ART.CPY'),
                               fs.readFileSync(path.join(native.drive, 'VNK-ART.CPY')));

        // The drive list's picture of the drawing is varnok export --whole of it.
        const exported = path.join(work, 'led-whole.png');
        childProcess.execFileSync(varnok, ['export', '--whole', led, exported]);
        await page.click('a[data-picture="/varnok/A/VNK-ART.LED"]');
        assert.deepStrictEqual(await downloaded(downloads, 'VNK-ART.LED.PNG'),
                               fs.readFileSync(exported));

        // F12 downloads the picture of the drawing being edited, as a script's export writes it.
        await play(page, 'F12');
        const pictured = nativeRun('pictured', keys + ' export ' + path.join(work, 'f12.png') +
                                   ' wait',
                                   { 'VNK-ART.LED': fs.readFileSync(led) });
        assert.ok(pictured.drive);
        assert.deepStrictEqual(await downloaded(downloads, 'VNK-ART.CPY.PNG'),
                               fs.readFileSync(path.join(work, 'f12.png')));
        await page.close();
    },

    // A key script played in the page leaves the screen of the native headless run, pixel for
    // pixel: the run ends with the script, so the blink stands still.
    async keyScriptLeavesTheNativeScreen(browser, base) {
        const script = fs.readFileSync(path.join(docsDir, 'install-example.keys'), 'utf8');
        const native = nativeRun('script', script);
        let page = await openPage(browser, base, path.join(work, 'downloads-script'));
        if (await recoveryOffered(page)) {
            await page.click('#recover-no');
        }
        const scriptFile = path.join(work, 'LAMP.KEY');
        fs.writeFileSync(scriptFile, script);
        await putIntoDriveA(page, [scriptFile]);
        await page.goto(base + '?keys=LAMP.KEY');
        await page.waitForFunction(() => window.varnokPage.exitCode !== null, { timeout: bound });
        const png = fs.readFileSync(native.screenshot).toString('base64');
        const differing = await page.evaluate(async (data) => {
            const image = new Image();
            image.src = 'data:image/png;base64,' + data;
            await image.decode();
            const canvas = document.getElementById('screen');
            if (canvas.width !== image.width || canvas.height !== image.height) {
                return 'a screen of another size';
            }
            const reference = new OffscreenCanvas(image.width, image.height).getContext('2d');
            reference.drawImage(image, 0, 0);
            const want = reference.getImageData(0, 0, image.width, image.height).data;
            const have = canvas.getContext('2d').getImageData(0, 0, canvas.width,
                                                              canvas.height).data;
            let count = 0;
            let first = '';
            for (let i = 0; i < want.length; i += 4) {
                if (want[i] !== have[i] || want[i + 1] !== have[i + 1] ||
                    want[i + 2] !== have[i + 2]) {
                    if (count === 0) {
                        first = ' first at pixel ' + i / 4 + ': ' + have.slice(i, i + 3) +
                            ' instead of ' + want.slice(i, i + 3);
                    }
                    ++count;
                }
            }
            return count + first;
        }, png);
        assert.strictEqual(differing, '0', 'pixels that differ from the native screenshot');
        await page.close();
    },

    // A key script played in the page reports what fails as the window's does: a screenshot
    // that cannot be written is a notice, and the script goes on to its end.
    async keyScriptFailuresAreNotices(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-script-failure'));
        const scriptFile = path.join(work, 'FAIL.KEY');
        // A long path of no blank: its notice wraps within the panel all the same.
        const shot = '/nowhere/' + 'longdirectoryname'.repeat(12) + '.png';
        fs.writeFileSync(scriptFile, 'snap ' + shot + ' ' + startup + ' "OK" F9 "ok" Enter\n');
        await putIntoDriveA(page, [scriptFile]);
        await page.goto(base + '?keys=FAIL.KEY');
        await page.waitForFunction(() => window.varnokPage.exitCode !== null, { timeout: bound });
        assert.strictEqual(await page.evaluate(() => window.varnokPage.exitCode), 0);
        assert.match(await page.$eval('#panel-notices', (e) => e.textContent),
                     /no screenshot written/);
        const widths = await page.$eval('#side', (side) => ({
            side: [side.scrollWidth, side.clientWidth],
            notices: Array.from(side.querySelectorAll('#panel-notices li'),
                                (item) => [item.scrollWidth, item.clientWidth]),
        }));
        for (const [scroll, client] of [widths.side, ...widths.notices]) {
            assert.ok(scroll <= client, 'nothing wider than the panel: ' + JSON.stringify(widths));
        }
        assert.ok((await driveFile(page, 'VNK-ART.OK')).length > 0, 'the script went on');
        await page.close();
    },

    // While the editor waits for a key only the canvas changes: the blink goes on, phase after
    // phase, and no element of the page is touched (a change would make the browser lay out and
    // paint the whole page at every phase), not even by a sync of the recovery file.
    async waitingEditorOnlyBlinks(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-idle'));
        if (await recoveryOffered(page)) {
            await page.click('#recover-no');
        }
        await play(page, startup + ' "WAIT"');
        await page.evaluate(() => {
            const watch = window.idleWatch = { changes: [], screens: new Set(), waits: 0 };
            new MutationObserver((records) => {
                for (const record of records) {
                    watch.changes.push(record.type + ' of ' + (record.target.id ||
                                                              record.target.nodeName));
                }
            }).observe(document, { subtree: true, childList: true, attributes: true,
                                   characterData: true });
            // The screen as it stands at each wait, after the phase is drawn.
            const waitForEvent = window.varnokPage.waitForEvent;
            window.varnokPage.waitForEvent = function (ms, forKey) {
                const canvas = document.getElementById('screen');
                const copy = new OffscreenCanvas(canvas.width, canvas.height)
                    .getContext('2d', { willReadFrequently: true });
                copy.drawImage(canvas, 0, 0);
                const pixels = copy.getImageData(0, 0, canvas.width, canvas.height).data;
                let hash = 0;
                for (let i = 0; i < pixels.length; ++i) {
                    hash = (hash * 31 + pixels[i]) | 0;
                }
                watch.screens.add(hash);
                watch.waits += 1;
                return waitForEvent(ms, forKey);
            };
        });
        await sessionKept(page);
        await page.waitForFunction(() => window.idleWatch.waits >= 8, { timeout: bound });
        const watched = await page.evaluate(() => ({ changes: window.idleWatch.changes,
                                                      screens: window.idleWatch.screens.size }));
        assert.deepStrictEqual(watched.changes, []);
        assert.ok(watched.screens >= 2, 'the blink shows on the canvas');
        await page.close();
    },

    // The page's Ctrl-T button turns the object as Ctrl-T does: the glyphs installed from the
    // turned lamp are those of the native run with Ctrl+T, not those without it.
    async ctrlTButtonTurnsAnObject(browser, base) {
        const script = fs.readFileSync(path.join(docsDir, 'install-example.keys'), 'utf8')
            .split('\n').filter((line) => !line.startsWith('#')).join(' ');
        const [beforeTab, afterTab] = script.split(' Tab ');
        assert.ok(afterTab, 'the example installs with Tab');
        const turned = nativeRun('turned', beforeTab + ' Ctrl+T Tab ' + afterTab);
        const plain = nativeRun('plain', script);
        const page = await openPage(browser, base, path.join(work, 'downloads-turn'));
        if (await recoveryOffered(page)) {
            await page.click('#recover-no');
        }
        await play(page, beforeTab);
        await page.click('button[data-code="KeyT"]');
        await play(page, 'Tab ' + afterTab);
        const glyphs = await driveFile(page, 'VNK-CHRU.DAE');
        const want = fs.readFileSync(path.join(turned.drive, 'VNK-CHRU.DAE'));
        assert.notDeepStrictEqual(want, fs.readFileSync(path.join(plain.drive, 'VNK-CHRU.DAE')));
        assert.deepStrictEqual(glyphs, want);
        await page.close();
    },
    // Two tabs: the second asks before it touches the drives. Taken over, the first keeps its
    // session for the second and writes no more; a third opened read-only sees the files both
    // saved, and not what the first saved after it lost the drives.
    async twoTabsNeverOverwriteEachOther(browser, base) {
        const first = await openPage(browser, base, path.join(work, 'downloads-tabs'));
        if (await recoveryOffered(first)) {
            await first.click('#recover-no');
        }
        await play(first, startup + ' "R1" F9 "one" Enter "X"');
        await sessionKept(first);
        const second = await openPage(browser, base, path.join(work, 'downloads-tabs'), false);
        await shown(second, 'drives-taken');
        assert.strictEqual(await second.evaluate(() => window.varnokPage.waits), 0,
                           'the program waits for the answer');
        await second.click('#drives-take-over');
        await first.waitForFunction(() => /taken over/.test(
            document.getElementById('drives-state').textContent), { timeout: bound, polling: 50 });
        await shown(second, 'recovery');
        await second.bringToFront();
        await play(second, 'F12 F9 Backspace "two" Enter');
        await allSynced(second);
        await first.bringToFront();
        await play(first, 'F9 Backspace "thr" Enter');
        assert.ok((await allDriveFiles(first))['A/VNK-ART.THR'], 'the first tab saved its own');

        const third = await openPage(browser, base, path.join(work, 'downloads-tabs'), false);
        await shown(third, 'drives-taken');
        await third.click('#drives-read-only');
        assert.match(await third.$eval('#drives-state', (e) => e.textContent), /^Read-only/);
        await third.waitForFunction(() => window.varnokPage.waits > 0, { timeout: bound });
        const kept = await allDriveFiles(third);
        const taken = await allDriveFiles(second);
        assert.ok(kept['A/VNK-ART.ONE'] && kept['A/VNK-ART.TWO'], 'both tabs\' files are kept');
        assert.ok(!kept['A/VNK-ART.THR'], 'the tab that lost the drives wrote nothing');
        assert.deepStrictEqual(kept, taken);
        // The second tab took up the first one's session: its drawing has the "X" typed last.
        const native = nativeRun('tabs', startup + ' "R1" F9 "one" Enter "X" F9 Backspace "two" Enter');
        assert.deepStrictEqual(Buffer.from(kept['A/VNK-ART.TWO']),
                               fs.readFileSync(path.join(native.drive, 'VNK-ART.TWO')));
        for (const page of [first, second, third]) {
            await page.close();
        }
    },

    // The page hidden while the program is still loading (its drives not read yet): nothing
    // of them is synced then, the program starts, and the drives come in whole.
    async hiddenBeforeTheDrivesLoad(browser, base) {
        const downloads = path.join(work, 'downloads-hidden');
        const first = await openPage(browser, base, downloads);
        if (await recoveryOffered(first)) {
            await first.click('#recover-no');
        }
        await play(first, startup + ' "R1" F9 "hid" Enter');
        await sessionKept(first);
        const before = await allDriveFiles(first);
        await first.close();
        // Told at the end of the page's script, before the program's own script runs.
        const hiddenAtOnce = (page) => page.evaluateOnNewDocument(() => {
            let kept;
            Object.defineProperty(window, 'varnokPage', { configurable: true, get: () => kept,
                set(page) {
                    kept = page;
                    Object.defineProperty(document, 'visibilityState',
                                          { configurable: true, get: () => 'hidden' });
                    document.dispatchEvent(new Event('visibilitychange'));
                    delete document.visibilityState;
                    window.hiddenWhileLoading = page.waits === 0;
                } });
        });
        const second = await openPage(browser, base, downloads, false, hiddenAtOnce);
        await shown(second, 'recovery');
        assert.ok(await second.evaluate(() => window.hiddenWhileLoading));
        await second.click('#recover-no');
        await second.waitForFunction(() => window.varnokPage.waits > 0, { timeout: bound });
        const after = await allDriveFiles(second);
        assert.ok(after['A/VNK-ART.HID'], 'the saved drawing is read');
        assert.deepStrictEqual(after, before);
        await second.close();
    },

    // Two writers at once (no lock decides between them): each sync writes only the files its
    // tab wrote or deleted. A file the first tab never saw survives its syncs, a file deleted in
    // the second is not written back by the first, and a tab opened after both reads them all.
    async twoWritersKeepEachOthersFiles(browser, base) {
        const downloads = path.join(work, 'downloads-writers');
        const open = (started) => openPage(browser, base, downloads, started, withoutLocks);
        const first = await open(true);
        if (await recoveryOffered(first)) {
            await first.click('#recover-no');
        }
        await play(first, startup + ' "R1" F9 "one" Enter');
        const both = path.join(work, 'writers', 'both.txt');
        fs.mkdirSync(path.dirname(both), { recursive: true });
        fs.writeFileSync(both, 'known to both tabs');
        await putIntoDriveA(first, [both]);
        await allSynced(first);

        const second = await open(true);
        assert.ok((await allDriveFiles(second))['A/BOTH.TXT'], 'the second tab read the first\'s');
        await second.bringToFront();
        if (await recoveryOffered(second)) {
            await second.click('#recover-no');
        }
        await play(second, startup + ' "R2" F9 "two" Enter');
        second.once('dialog', (dialog) => dialog.accept());
        // Clicked within the page: the list is made again after each sync of the session.
        await second.evaluate(() => document.querySelector('button[data-delete="A/BOTH.TXT"]')
            .click());
        await second.waitForFunction(() => !Module.FS.readdir('/varnok/A').includes('BOTH.TXT') &&
                                         !window.varnokPage.syncing, { timeout: bound });

        await first.bringToFront();
        await play(first, 'F9 Backspace "thr" Enter "X"');
        await sessionKept(first);
        const mine = await allDriveFiles(first);
        assert.ok(mine['A/BOTH.TXT'] && !mine['A/VNK-ART.TWO'], 'the first tab has its own view');
        const stored = await storedFiles(first);
        const theirs = await allDriveFiles(second);
        for (const [name, holder] of [['ONE', mine], ['TWO', theirs], ['THR', mine]]) {
            assert.deepStrictEqual(stored['/varnok/A/VNK-ART.' + name], holder['A/VNK-ART.' + name],
                                   name);
        }
        assert.ok(!stored['/varnok/A/BOTH.TXT'], 'a file deleted in one tab stays deleted');

        const third = await open(false);
        await third.waitForFunction(() => window.varnokPage && window.varnokPage.waits > 0,
                                    { timeout: bound });
        const read = await allDriveFiles(third);
        for (const name of ['VNK-ART.ONE', 'VNK-ART.TWO', 'VNK-ART.THR']) {
            assert.ok(read['A/' + name], name + ' read by a later tab');
        }
        assert.ok(!read['A/BOTH.TXT']);
        for (const page of [first, second, third]) {
            await page.close();
        }
    },

    // What a sync writes is what the tab did, file by file: a write, a rename of a file and of a
    // folder, a removal by a path with a "." in it, a folder made and removed; a record written
    // by another tab meanwhile stays.
    async eachSyncWritesWhatTheTabDid(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-each-sync'));
        await page.evaluate(() => {
            const files = Module.FS;
            files.writeFile('/varnok/B/KEEP.TXT', 'keep');
            files.writeFile('/varnok/B/OLD.TXT', 'old');
            files.writeFile('/varnok/B/GONE.TXT', 'gone');
            files.mkdir('/varnok/B/SUB');
            files.writeFile('/varnok/B/SUB/IN.TXT', 'in');
        });
        await allSynced(page);
        await page.evaluate(() => new Promise((done, failed) => {
            const request = indexedDB.open('/varnok');
            request.onsuccess = () => {
                const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
                transaction.objectStore('FILE_DATA').put(
                    { timestamp: new Date(), mode: 0o100666, contents: new Uint8Array([111]) },
                    '/varnok/B/OTHER.TXT');
                transaction.oncomplete = () => {
                    request.result.close();
                    done();
                };
                transaction.onabort = () => failed(transaction.error);
            };
            request.onerror = () => failed(request.error);
        }));
        await page.evaluate(() => {
            const files = Module.FS;
            files.rename('/varnok/B/OLD.TXT', '/varnok/B/NEW.TXT');
            files.unlink('/varnok/B/./GONE.TXT');
            files.rename('/varnok/B/SUB', '/varnok/B/MOVED');
            files.mkdir('/varnok/B/EMPTY');
            files.rmdir('/varnok/B//EMPTY');
            files.writeFile('/varnok/B/KEEP.TXT', 'kept');
        });
        await allSynced(page);
        const stored = await storedFiles(page);
        const driveB = Object.fromEntries(Object.entries(stored)
            .filter(([key]) => key.startsWith('/varnok/B/'))
            .map(([key, bytes]) => [key.slice(10), bytes && Buffer.from(bytes).toString()]));
        assert.deepStrictEqual(driveB, { 'KEEP.TXT': 'kept', 'MOVED': null, 'MOVED/IN.TXT': 'in',
                                         'NEW.TXT': 'old', 'OTHER.TXT': 'o' });
        await page.close();
    },

    // A sync the browser refuses (its store full, say) loses nothing: what it was to write is
    // written by the next one, which here only the recovery file's next write starts.
    async aFailedSyncIsWrittenByTheNext(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-failed-sync'));
        if (await recoveryOffered(page)) {
            await page.click('#recover-no');
        }
        await play(page, startup + ' "R1" F9 "one" Enter');
        await allSynced(page);
        await page.evaluate(() => {
            const put = IDBObjectStore.prototype.put;
            window.refusedPuts = 0;
            IDBObjectStore.prototype.put = function (value, key) {
                if (key === '/varnok/A/VNK-ART.TWO' && window.refusedPuts === 0) {
                    window.refusedPuts += 1;
                    throw new DOMException('the store is full', 'QuotaExceededError');
                }
                return put.apply(this, arguments);
            };
        });
        await play(page, 'F9 Backspace "two" Enter');
        await page.waitForFunction(() => window.refusedPuts === 1, { timeout: bound });
        await play(page, '"Y"');
        await sessionKept(page);
        const stored = await storedFiles(page);
        assert.deepStrictEqual(stored['/varnok/A/VNK-ART.TWO'],
                               (await allDriveFiles(page))['A/VNK-ART.TWO']);
        await page.close();
    },

    // A tab whose drives could not be read writes nothing, even once the browser's store
    // answers again: the files it would make afresh must not go over the kept ones.
    async unreadDrivesAreNotWritten(browser, base) {
        const downloads = path.join(work, 'downloads-unread');
        const first = await openPage(browser, base, downloads);
        await first.evaluate(() => Module.FS.writeFile('/varnok/A/KEEP.TXT', 'kept'));
        await allSynced(first);
        await first.close();

        const second = await openPage(browser, base, downloads, true, (page) =>
            page.evaluateOnNewDocument(() => {
                const open = IDBFactory.prototype.open;
                let refused = false;
                IDBFactory.prototype.open = function () {
                    if (!refused) {
                        refused = true;
                        throw new DOMException('not now', 'UnknownError');
                    }
                    return open.apply(this, arguments);
                };
            }));
        assert.match(await second.$eval('#drives-state', (e) => e.textContent),
                     /could not be read.*keeps nothing/);
        await second.evaluate(() => Module.FS.writeFile('/varnok/A/KEEP.TXT', 'made afresh'));
        await allSynced(second);
        await second.close();

        const third = await openPage(browser, base, downloads);
        assert.strictEqual((await driveFile(third, 'KEEP.TXT')).toString(), 'kept');
        await third.close();
    },

    // A profile of the earlier page, whose drives were kept by emscripten's IndexedDB layer (a
    // record for each folder and file, keyed by its path, in database "/varnok" version 21):
    // its files are read with their times, the program opens its drawing, and a write of the
    // page leaves the other records as they were. A damaged record is named and left as it is;
    // the others are read all the same.
    async anOldProfilesDrivesAreRead(browser, base) {
        const saved = startup + ' Alt+E Right "R1" F9 "old" Enter';
        const drawing = fs.readFileSync(path.join(nativeRun('old', saved).drive, 'VNK-ART.OLD'));
        const seeding = await browser.newPage();
        await seeding.goto(base + 'page.css'); // the page's origin, without the page
        const time = Date.UTC(2026, 4, 6, 7, 8, 9);
        await seeding.evaluate((bytes, at) => new Promise((done, failed) => {
            const request = indexedDB.open('/varnok', 21);
            request.onupgradeneeded = () => {
                const files = request.result.createObjectStore('FILE_DATA');
                files.createIndex('timestamp', 'timestamp', { unique: false });
                const folder = { timestamp: new Date(at), mode: 0o40777 };
                const file = (text) => ({ timestamp: new Date(at), mode: 0o100666,
                                          contents: new Uint8Array(text) });
                files.put(folder, '/varnok/A');
                files.put(file(bytes), '/varnok/A/VNK-ART.OLD');
                files.put(folder, '/varnok/C');
                files.put(file([110, 111, 116, 101]), '/varnok/C/NOTE.TXT');
                // Bytes as a plain array, and a record no file system could hold.
                files.put({ ...file([]), contents: [97, 114, 114] }, '/varnok/C/ARRAY.TXT');
                files.put(file([1]), '/varnok/C/NOTE.TXT/INSIDE');
            };
            request.onerror = () => failed(request.error);
            request.onsuccess = () => {
                request.result.close();
                done();
            };
        }), Array.from(drawing), time);
        await seeding.close();

        const page = await openPage(browser, base, path.join(work, 'downloads-old'));
        const read = await allDriveFiles(page);
        assert.deepStrictEqual(Buffer.from(read['A/VNK-ART.OLD']), drawing);
        assert.strictEqual(Buffer.from(read['C/NOTE.TXT']).toString(), 'note');
        assert.strictEqual(Buffer.from(read['C/ARRAY.TXT']).toString(), 'arr');
        assert.match(await noticeText(page), /damaged.*\/varnok\/C\/NOTE\.TXT\/INSIDE/);
        assert.strictEqual(await page.evaluate(() =>
            Module.FS.stat('/varnok/C/NOTE.TXT').mtime.getTime()), time);
        const reopened = startup + ' F3 "old" Enter F9 Backspace "new" Enter';
        await play(page, reopened);
        const native = nativeRun('old-reopened', reopened, { 'VNK-ART.OLD': drawing });
        assert.deepStrictEqual(await driveFile(page, 'VNK-ART.NEW'),
                               fs.readFileSync(path.join(native.drive, 'VNK-ART.NEW')));
        await allSynced(page);
        const stored = await storedFiles(page);
        assert.deepStrictEqual(Buffer.from(stored['/varnok/A/VNK-ART.OLD']), drawing);
        assert.ok(stored['/varnok/C/NOTE.TXT'] && stored['/varnok/A/VNK-ART.NEW']);
        assert.deepStrictEqual(stored['/varnok/C/NOTE.TXT/INSIDE'], [1], 'left as it was');
        await page.close();
    },

    // A file of a name the drive has asks; cancel, keep both and replace do what they say.
    // Names the program could not open are refused with the reason; others are made upper case.
    async anUploadOfAnExistingNameAsks(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-upload'));
        const existing = (await page.evaluate(() => Module.FS.readdir('/varnok/A')))
            .find((name) => /^VNK-CHR/.test(name));
        const original = await driveFile(page, existing);
        const file = path.join(work, 'upload', existing.toLowerCase());
        fs.mkdirSync(path.dirname(file), { recursive: true });
        fs.writeFileSync(file, 'not the glyphs');
        const upload = (files, answer) => putIntoDriveA(page, files, answer);
        await upload([file], 'file-cancel');
        assert.deepStrictEqual(await driveFile(page, existing), original, 'cancelled');
        await upload([file], 'file-keep-both');
        assert.deepStrictEqual(await driveFile(page, existing), original, 'kept');
        const other = existing.replace(/^(.{0,6}).*?\./, '$1~1.');
        assert.strictEqual((await driveFile(page, other)).toString(), 'not the glyphs');
        await upload([file], 'file-replace');
        assert.strictEqual((await driveFile(page, existing)).toString(), 'not the glyphs');

        const names = { 'vnk-art.longname': null, 'MY CIRCUIT.VNK': null, 'ÜMLAUT.TXT': null,
                        'a.b.c': null, 'longer-than8.txt': null, 'small.txt': 'SMALL.TXT' };
        const files = Object.keys(names).map((name) => {
            const made = path.join(work, 'upload', name);
            fs.writeFileSync(made, name);
            return made;
        });
        await upload(files);
        const listed = await page.evaluate(() => Module.FS.readdir('/varnok/A'));
        for (const [name, kept] of Object.entries(names)) {
            assert.strictEqual(listed.includes(kept || name.toUpperCase()), kept !== null, name);
        }
        // Delete asks, then the file is gone from the drive and from the browser's store.
        page.once('dialog', (dialog) => dialog.accept());
        await page.click('button[data-delete="A/SMALL.TXT"]');
        await page.waitForFunction(() => !Module.FS.readdir('/varnok/A').includes('SMALL.TXT') &&
                                       !window.varnokPage.syncing, { timeout: bound });
        // The colour choice outlives a reload.
        await page.select('#palette', 'green');
        await page.reload();
        await page.waitForFunction(() => window.varnokPage && window.varnokPage.waits > 0,
                                   { timeout: bound });
        assert.strictEqual(await page.$eval('#palette', (e) => e.value), 'green');
        assert.ok(!(await page.evaluate(() => Module.FS.readdir('/varnok/A'))).includes('SMALL.TXT'));
        await page.close();
    },

    // Closed right after the last key is on the canvas: the browser asked first, and the next
    // page takes the session up whole. Keys pressed while the offer shows are dropped; Enter
    // takes it up.
    async aCloseRightAfterTheLastKeyLosesNothing(browser, base) {
        const page = await openPage(browser, base, path.join(work, 'downloads-close'));
        if (await recoveryOffered(page)) {
            await page.click('#recover-no');
        }
        await play(page, startup + ' "R1" Right "LAST"');
        assert.deepStrictEqual(await closeAsTheUserDoes(page), ['beforeunload']);

        const again = await openPage(browser, base, path.join(work, 'downloads-close'));
        await shown(again, 'recovery');
        await play(again, '"qy" Enter');
        assert.ok(!(await recoveryOffered(again)), 'Enter takes the session up');
        await play(again, 'F9 "cls" Enter');
        const native = nativeRun('close', startup + ' "R1" Right "LAST" F9 "cls" Enter');
        assert.deepStrictEqual(await driveFile(again, 'VNK-ART.CLS'),
                               fs.readFileSync(path.join(native.drive, 'VNK-ART.CLS')));
        await again.close();
    },

    // The pictures are made while the program waits: the drive list's picture of a drawing (a
    // call into the program) and F12's. A close right after them still keeps the session
    // whole, for nothing the close does waits on the program or calls into it.
    async aCloseRightAfterAPictureLosesNothing(browser, base) {
        const downloads = path.join(work, 'downloads-picture-close');
        const page = await openPage(browser, base, downloads);
        if (await recoveryOffered(page)) {
            await page.click('#recover-no');
        }
        const typed = startup + ' "R1" F9 "pic" Enter Right "AB"';
        await play(page, typed);
        await page.click('a[data-picture="/varnok/A/VNK-ART.PIC"]');
        assert.ok((await downloaded(downloads, 'VNK-ART.PIC.PNG')).length > 0);
        await play(page, '"CD" F12');
        assert.match(await noticeText(page), /^picture downloaded as /);
        assert.deepStrictEqual(await closeAsTheUserDoes(page), ['beforeunload']);

        const again = await openPage(browser, base, downloads);
        await shown(again, 'recovery');
        await play(again, 'F12 F9 Backspace "aft" Enter');
        const native = nativeRun('picture-close', typed + ' "CD" F9 Backspace "aft" Enter');
        assert.deepStrictEqual(await driveFile(again, 'VNK-ART.AFT'),
                               fs.readFileSync(path.join(native.drive, 'VNK-ART.AFT')));
        await again.close();
    },

    // All drives as one zip, restored in a browser of another, fresh profile: the same files.
    // F12's notice names the picture as it is downloaded.
    async aZipBackupRestoresTheDrives(browser, base) {
        const downloads = path.join(work, 'downloads-zip');
        const page = await openPage(browser, base, downloads);
        if (await recoveryOffered(page)) {
            await page.click('#recover-no');
        }
        await play(page, startup + ' "R1" F9 "zip" Enter');
        await allSynced(page);
        await page.click('#backup-download');
        const zip = await downloaded(downloads, 'VARNOK-DRIVES.ZIP');
        const files = await allDriveFiles(page);
        await play(page, 'F12');
        const pictureNotice = await noticeText(page);
        const picture = /^picture downloaded as ([^/ ]+)$/.exec(pictureNotice);
        assert.ok(picture, pictureNotice);
        await downloaded(downloads, picture[1]);
        await page.close();

        const fresh = await launchBrowser();
        try {
            const restored = await openPage(fresh, base, path.join(work, 'downloads-zip-2'));
            await play(restored, startup + ' "R2" F9 "new" Enter');
            const zipFile = path.join(work, 'drives.zip');
            fs.writeFileSync(zipFile, zip);
            const before = await restored.evaluate(() => window.varnokPage.filesPut);
            await (await restored.$('#backup-restore')).uploadFile(zipFile);
            await restored.waitForFunction((count) => window.varnokPage.filesPut > count &&
                                               !window.varnokPage.syncing,
                                           { timeout: bound }, before);
            const got = await allDriveFiles(restored);
            assert.ok(got['A/VNK-ART.NEW'], 'a file the zip lacks stays');
            delete got['A/VNK-ART.NEW'];
            assert.deepStrictEqual(got, files);
            // Kept in the browser: a reload has the files of the zip.
            await restored.reload();
            await restored.waitForFunction(() => window.varnokPage && window.varnokPage.waits > 0,
                                           { timeout: bound });
            const reloaded = await allDriveFiles(restored);
            delete reloaded['A/VNK-ART.NEW'];
            assert.deepStrictEqual(reloaded, files);
        } finally {
            await fresh.close();
        }
    },
};

// A browser of its own: a new empty profile, so no drive is left over.
async function launchBrowser() {
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--force-color-profile=srgb'];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox'); // Chromium's sandbox refuses to run as root
    }
    const profile = fs.mkdtempSync(path.join(work, 'profile-'));
    return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                              userDataDir: profile, args });
}

async function main() {
    const server = await serve(pageDir);
    const base = 'http://127.0.0.1:' + server.address().port + '/';
    let failures = 0;
    const only = process.env.VARNOK_PAGE_TEST;
    for (const [name, test] of Object.entries(tests)) {
        if (only && name !== only) {
            continue;
        }
        const browser = await launchBrowser();
        try {
            await test(browser, base);
            console.log('ok   ' + name);
        } catch (error) {
            console.log('FAIL ' + name + ': ' + (error.stack || error));
            failures += 1;
        } finally {
            await browser.close();
        }
    }
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
    process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
    console.log(error);
    process.exit(1);
});
