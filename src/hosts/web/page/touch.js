// Touch on the screen as the pointer would do it: a tap moves the cursor (a left click), a long
// press places the selected symbol (a right click), a drag marks (a left drag). The screen takes
// every touch gesture itself (touch-action in page.css); the mouse keeps its own handlers.
'use strict';

(function () {
    const canvas = document.getElementById('screen');
    const box = document.getElementById('screen-box');
    const holdMs = 500;
    const dragPixels = 8; // CSS pixels a finger may stray and still tap
    let touch = null;

    function at(event) {
        const r = canvas.getBoundingClientRect();
        const x = Math.floor((event.clientX - r.left) / r.width * 320);
        const y = Math.floor((event.clientY - r.top) / r.height * 200);
        return Math.min(319, Math.max(0, x)) + ' ' + Math.min(199, Math.max(0, y));
    }

    function pointer(action) {
        window.varnokPage.press('Pointer', action, 0);
    }

    function longPress() {
        touch.state = 'held';
        pointer('down 2 ' + touch.start);
        pointer('up 2 ' + touch.start);
    }

    function own(event) {
        if (event.pointerType !== 'touch') {
            return false;
        }
        event.stopPropagation();
        event.preventDefault();
        return true;
    }

    box.addEventListener('pointerdown', function (event) {
        if (!own(event) || touch) {
            return;
        }
        canvas.focus();
        canvas.setPointerCapture(event.pointerId);
        touch = { id: event.pointerId, x: event.clientX, y: event.clientY, start: at(event),
                  state: 'waiting', timer: setTimeout(function () { longPress(); }, holdMs) };
    }, true);
    box.addEventListener('pointermove', function (event) {
        if (!own(event) || !touch || touch.id !== event.pointerId) {
            return;
        }
        const far = Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > dragPixels;
        if (touch.state === 'waiting' && far) {
            clearTimeout(touch.timer);
            touch.state = 'drag';
            pointer('down 0 ' + touch.start);
        }
        if (touch.state === 'drag') {
            pointer('move ' + at(event));
        }
    }, true);
    const end = function (event) {
        if (!own(event) || !touch || touch.id !== event.pointerId) {
            return;
        }
        clearTimeout(touch.timer);
        if (touch.state === 'waiting' && event.type === 'pointerup') {
            pointer('down 0 ' + touch.start);
            pointer('up 0 ' + touch.start);
        } else if (touch.state === 'drag') {
            pointer('up 0 ' + at(event));
        }
        touch = null;
    };
    box.addEventListener('pointerup', end, true);
    box.addEventListener('pointercancel', end, true);
})();
