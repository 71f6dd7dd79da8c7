// The page's keys around the editor's: the editor has every key while its screen has the focus,
// the page's controls keep those that work them, and Shift-F11, which the editor never reads, moves the
// keyboard from the screen to the page's controls. The panel and the bar of on-screen keys can be
// hidden.
'use strict';

function makePageKeys(canvas) {
    const onScreen = function (target) {
        return !target || target === canvas || target === document.body ||
            target === document.documentElement;
    };

    // The first control of the page that can take the focus now.
    function firstControl() {
        return Array.from(document.querySelectorAll('header button, header select'))
            .find(function (control) { return control.offsetParent !== null; });
    }

    // A focused button or link keeps the keys that move among the controls and press them; a
    // field or a list keeps every key. Other keys still reach the editor: a click on a download
    // leaves F12 and the rest working.
    const controlKeys = new Set(['Tab', 'Enter', ' ', 'Escape']);
    const fields = new Set(['INPUT', 'SELECT', 'TEXTAREA']);

    // True when the page takes the key: the editor must not see it.
    function handled(event) {
        const target = event.target;
        if (!onScreen(target) && (fields.has(target.tagName) || controlKeys.has(event.key))) {
            if (event.key === 'Escape' && !event.repeat) {
                event.preventDefault();
                canvas.focus();
            }
            return true;
        }
        if (event.code === 'F11' && event.shiftKey) {
            event.preventDefault();
            const control = firstControl();
            if (!event.repeat && control) {
                control.focus();
            }
            return true;
        }
        return false;
    }

    function toggle(buttonId, targetId) {
        const button = document.getElementById(buttonId);
        const target = document.getElementById(targetId);
        const show = function (shown) {
            target.hidden = !shown;
            button.setAttribute('aria-pressed', shown ? 'true' : 'false');
        };
        button.addEventListener('click', function () { show(target.hidden); });
        return show;
    }

    // Short viewports start with the panel folded away; a touch screen starts with the keys.
    const showPanel = toggle('panel-toggle', 'side');
    const showKeyBar = toggle('key-bar-toggle', 'key-bar');
    showPanel(!window.matchMedia('(max-height: 500px)').matches);
    showKeyBar(window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0);

    return { handled: handled };
}
