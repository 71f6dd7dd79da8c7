// The screen on the canvas at whole device pixels: each pixel of the program's screen is a block
// of whole device pixels (on the 640-pixel text screens half as wide as high, as the screen shows
// them), the largest that fits, placed on a device pixel. The canvas keeps the screen's own size;
// its size on the page is the device pixels divided by the ratio.
'use strict';

// Narrow or short viewports put the panel below the screen (page.css has the same query).
const stackedQuery = '(max-width: 900px), (max-height: 500px)';

function greatestDivisor(a, b) {
    let x = a;
    let y = b;
    while (y) {
        [x, y] = [y, x % y];
    }
    return x;
}

// The fewest device pixels that are a whole number of 64ths of a CSS pixel.
function exactStep(ratio) {
    for (let step = 1; step < 64; ++step) {
        const units = step / ratio * 64;
        if (Math.abs(units - Math.round(units)) < 1e-6) {
            return step;
        }
    }
    return 1;
}

function fitScreen(canvas, stage) {
    const ratio = window.devicePixelRatio || 1;
    const width = canvas.width;
    const height = canvas.height;
    // Device pixels of one canvas pixel, across and down, at the smallest scale.
    let across = 640 / width;
    let down = 400 / height;
    const divisor = greatestDivisor(across, down);
    across /= divisor;
    down /= divisor;
    // In full screen the stage is the whole screen, whatever the window's width.
    const stacked = window.matchMedia(stackedQuery).matches &&
        document.fullscreenElement !== stage;
    const room = stage.parentElement;
    const roomWidth = stage.clientWidth * ratio;
    const roomHeight = (stacked ? room.clientHeight : stage.clientHeight) * ratio;
    const scale = Math.floor(Math.min(roomWidth / (width * across),
                                      roomHeight / (height * down)));
    const box = canvas.parentElement;
    let cssWidth;
    let cssHeight;
    if (scale >= 1) {
        cssWidth = width * across * scale / ratio;
        cssHeight = height * down * scale / ratio;
    } else {
        // Not even one device pixel a pixel fits: the width, smoothed as the browser can.
        cssWidth = stage.clientWidth;
        cssHeight = cssWidth * 200 / 320;
    }
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    const step = exactStep(ratio);
    // Stacked, the stage is as high as the screen and the step it may move down to be exact.
    stage.style.height = stacked ? (cssHeight + step / ratio) + 'px' : '';
    // Centred, on a device pixel of the viewport that layout can hold exactly (it keeps
    // positions in 64ths of a CSS pixel): at a ratio of 1.25 every fifth device pixel.
    const origin = stage.getBoundingClientRect();
    const snap = function (css, round) { return round(css * ratio / step) * step / ratio; };
    const left = snap(origin.left + (stage.clientWidth - cssWidth) / 2, Math.round);
    const top = stacked ? snap(origin.top, Math.ceil)
        : snap(origin.top + (stage.clientHeight - cssHeight) / 2, Math.round);
    box.style.left = (left - origin.left) + 'px';
    box.style.top = (top - origin.top) + 'px';
}
