// The side panel of the page, drawn from the program's panel model (src/hosts/web/panel_json.hpp)
// as HTML: the drawing and the mode, what is under the pointer and the cursor with the outlines
// over the screen, the question asked with its files, the recovery offer, the palette, the keys
// of the mode as buttons and the notices. The program sends only the sections that changed, and
// only those are drawn again; only the notices are a live region, so a screen reader is told of
// a new notice, not of the whole panel again.
'use strict';

// send(event) queues an event for the program as the page's keys go; focus() gives the keyboard
// back to the screen after a click.
function makePanel(send, focus) {
    const screenWidth = 320;
    const screenHeight = 200;
    const shown = { colours: ['#000', '#0aa', '#a0a', '#fff'], symbols: [], keys: [],
                    question: null, readout: null };
    const byId = function (id) { return document.getElementById(id); };

    function element(tag, text, className) {
        const made = document.createElement(tag);
        if (text !== undefined) {
            made.textContent = text;
        }
        if (className) {
            made.className = className;
        }
        return made;
    }

    // Keys as the program reads them back: each key's bytes and its shift state.
    function sendKeys(keys) {
        const text = keys.map(function (key) {
            return key.text.join('.') + '/' + key.shift;
        }).join(' ');
        if (text) {
            send({ code: 'Keys', key: text, held: 0 });
        }
        focus();
    }

    function symbolPicture(symbol) {
        const picture = element('canvas');
        picture.width = 8;
        picture.height = 8;
        const dots = picture.getContext('2d');
        // A row word holds pixels 0-3 in its low byte and 4-7 in its high byte, the leftmost
        // of each in the byte's top bits, as the screen reads it.
        symbol.rows.forEach(function (row, y) {
            for (let x = 0; x < 8; ++x) {
                const bit = x < 4 ? 6 - 2 * x : 22 - 2 * x;
                dots.fillStyle = shown.colours[(row >> bit) & 3];
                dots.fillRect(x, y, 1, 1);
            }
        });
        return picture;
    }

    function symbolName(symbol) {
        return (symbol.name || 'symbol') + ' (glyph ' + symbol.glyph + ')';
    }

    function showDrawing(drawing) {
        byId('panel-drawing').textContent = 'Drawing ' + drawing.number +
            (drawing.name ? ' - ' + drawing.name : ' (no name)') + (drawing.unsaved ? ' *' : '');
        byId('panel-mode').textContent = drawing.mode +
            (drawing.started ? ', palette group ' + drawing.group : '');
    }

    // The keys of the list that place this symbol directly: a choice whose line names it right
    // after the key ("Alt-W wire").
    function directKeys(symbol) {
        const found = [];
        if (!symbol.name) {
            return found;
        }
        for (const entry of shown.keys) {
            for (const choice of entry.choices) {
                const named = ' ' + choice.label + ' ' + symbol.name + ' ';
                if ((' ' + entry.line + ' ').includes(named)) {
                    found.push(choice.label);
                }
            }
        }
        return found;
    }

    function symbolTip(symbol) {
        const lines = [symbolName(symbol), 'A click here selects it (PgUp, PgDn and Tab too).',
                       'Enter places it at the cursor, a right click on the drawing where the ' +
                       'pointer is.',
                       'Alt-R places it turned, once more at each press (or the wheel with Ctrl).'];
        for (const key of directKeys(symbol)) {
            lines.push(key + ' places it at the cursor, turned once more, whatever is selected.');
        }
        return lines.join('\n');
    }

    // The palette group's entries: a click selects one, as the pointer would; the tooltip says
    // what it is and the keys that place and turn it.
    function showSymbols() {
        const symbols = byId('panel-symbols');
        symbols.textContent = '';
        shown.symbols.forEach(function (symbol, entry) {
            const button = element('button');
            button.title = symbolTip(symbol);
            button.classList.toggle('selected', symbol.selected);
            button.setAttribute('aria-pressed', symbol.selected ? 'true' : 'false');
            button.appendChild(symbolPicture(symbol));
            button.appendChild(document.createTextNode(symbol.name));
            button.addEventListener('click', function () {
                send({ code: 'Pointer', key: 'entry ' + entry, held: 0 });
                focus();
            });
            symbols.appendChild(button);
        });
    }

    // A line of the key list: one choice is a button that sends it, several a small menu of
    // them, none a line that only tells.
    function keyEntry(entry) {
        if (entry.choices.length === 0) {
            return element('div', entry.line, 'key-line');
        }
        if (entry.choices.length === 1) {
            const button = element('button', entry.line, 'key-button');
            button.title = entry.choices[0].label;
            button.addEventListener('click', function () { sendKeys(entry.choices[0].keys); });
            return button;
        }
        const menu = element('details', undefined, 'key-menu');
        menu.appendChild(element('summary', entry.line));
        const list = element('div', undefined, 'key-choices');
        for (const choice of entry.choices) {
            const button = element('button', choice.label, 'key-button');
            button.addEventListener('click', function () {
                menu.open = false;
                sendKeys(choice.keys);
            });
            list.appendChild(button);
        }
        menu.appendChild(list);
        return menu;
    }

    function showKeys(keys) {
        const list = byId('panel-keys');
        list.textContent = '';
        for (const entry of keys) {
            list.appendChild(keyEntry(entry));
        }
    }

    function cellText(cell) {
        return 'column ' + cell.column + ', row ' + cell.row + ': ' +
            (cell.name || 'glyph ' + cell.glyph) + (cell.name ? ' (glyph ' + cell.glyph + ')' : '');
    }

    // An outline over the screen, in percent of it so that it follows the screen's scale.
    function placeOutline(id, rect) {
        const outline = byId(id);
        outline.hidden = !rect;
        if (!rect) {
            return;
        }
        outline.style.left = (rect.left / screenWidth * 100) + '%';
        outline.style.top = (rect.top / screenHeight * 100) + '%';
        outline.style.width = ((rect.right - rect.left + 1) / screenWidth * 100) + '%';
        outline.style.height = ((rect.bottom - rect.top + 1) / screenHeight * 100) + '%';
    }

    function showReadout(readout, started) {
        const list = byId('panel-readout');
        list.textContent = '';
        const row = function (term, text) {
            list.appendChild(element('dt', term));
            list.appendChild(element('dd', text));
        };
        if (readout.pointer) {
            row('Under the pointer', cellText(readout.pointer));
        }
        if (readout.pixel) {
            row('Pixel under the pointer', 'x ' + readout.pixel.x + ', y ' + readout.pixel.y);
        }
        if (readout.cursor) {
            row('At the cursor', cellText(readout.cursor));
        }
        if (started) {
            row('Selected symbol', (readout.name || 'glyph ' + readout.glyph) +
                (readout.name ? ' (glyph ' + readout.glyph + ')' : '') + ', turn ' + readout.turn);
        }
        // The turn buttons press Alt-R, which turns symbols in the drawing editor only.
        byId('panel-turn').hidden = !readout.turns;
        const state = byId('turn-state');
        state.textContent = '';
        for (let turn = 0; turn < 4; ++turn) {
            state.appendChild(element('span', String(turn),
                                      turn === readout.turn ? 'turn current' : 'turn'));
        }
        state.title = 'The turn the symbol is at: Alt-R places the next one';
        placeOutline('hover-outline', readout.hover);
        placeOutline('drag-outline', readout.drag);
    }

    function fileRow(table, file) {
        const row = table.insertRow();
        const name = element('button', file.name, 'file-name');
        name.title = 'Types ' + file.name + ' into the question';
        name.addEventListener('click', function () { sendKeys(file.keys); });
        row.insertCell().appendChild(name);
        row.insertCell().textContent = file.size + ' B';
        row.insertCell().textContent = file.date;
    }

    function showQuestion(question) {
        const box = byId('panel-question');
        box.hidden = !question;
        if (!question) {
            return;
        }
        byId('question-title').textContent = question.title;
        const help = byId('question-help');
        help.textContent = '';
        for (const line of question.help) {
            help.appendChild(element('li', line));
        }
        const takes = [];
        if (question.fieldLength > 0) {
            takes.push('The answer takes up to ' + question.fieldLength + ' characters.');
        }
        if (question.answers) {
            takes.push('Answers: ' + question.answers + '.');
        }
        byId('question-field').textContent = takes.join(' ');
        const palettes = byId('question-palettes');
        palettes.textContent = '';
        for (const palette of question.palettes) {
            const set = element('div', undefined, 'question-palette');
            set.appendChild(element('span', 'Set ' + palette.set + ':'));
            for (const symbol of palette.symbols) {
                const picture = symbolPicture(symbol);
                picture.title = symbolName(symbol);
                set.appendChild(picture);
            }
            palettes.appendChild(set);
        }
        const table = byId('question-files');
        table.textContent = '';
        if (question.files.length) {
            const head = table.createTHead().insertRow();
            for (const title of ['Name', 'Size', 'Date']) {
                head.appendChild(element('th', title));
            }
        }
        const body = table.createTBody();
        for (const file of question.files) {
            fileRow(body, file);
        }
    }

    // Only new notices are added (newest first) and the oldest dropped, so the live region
    // announces what is new and nothing twice.
    function showNotices(notices) {
        const list = byId('panel-notices');
        const old = Array.from(list.children, function (item) { return item.textContent; });
        let fresh = notices.length;
        for (let k = 0; k <= notices.length; ++k) {
            const rest = notices.slice(k);
            if (rest.every(function (text, i) { return old[i] === text; })) {
                fresh = k;
                break;
            }
        }
        for (let i = fresh - 1; i >= 0; --i) {
            list.prepend(element('li', notices[i]));
        }
        while (list.children.length > notices.length) {
            list.lastElementChild.remove();
        }
    }

    // The last session is offered before the start-up questions: its buttons answer as its keys
    // do (Enter takes it up, Esc starts afresh).
    function showOffer(offer) {
        if (offer) {
            byId('recovery-text').textContent = 'The last session ' + offer + '.';
        }
        byId('recovery').hidden = !offer;
    }

    function showEnding(ending) {
        const box = byId('panel-ending');
        box.hidden = !ending.ending || ending.unsavedDrawings.length === 0;
        const list = byId('panel-unsaved');
        list.textContent = '';
        for (const name of ending.unsavedDrawings) {
            list.appendChild(element('li', name));
        }
    }

    // The sections that changed, each drawn again; the colours draw the symbols again.
    function show(update) {
        if (update.drawing) {
            shown.started = update.drawing.started;
            showDrawing(update.drawing);
        }
        if (update.colours) {
            shown.colours = update.colours;
        }
        if (update.symbols) {
            shown.symbols = update.symbols;
        }
        if (update.keys) {
            shown.keys = update.keys;
            showKeys(update.keys);
        }
        if (update.symbols || update.colours || update.keys) {
            showSymbols(); // the tooltips name keys of the list
        }
        if (update.readout) {
            shown.readout = update.readout;
        }
        if (shown.readout && (update.readout || update.drawing)) {
            showReadout(shown.readout, shown.started);
        }
        if ('question' in update) {
            shown.question = update.question;
        }
        if ('question' in update || update.colours) {
            showQuestion(shown.question);
        }
        if (update.notices) {
            showNotices(update.notices);
        }
        if ('offer' in update) {
            showOffer(update.offer);
        }
        if (update.ending) {
            showEnding(update.ending);
        }
    }

    return { show: show, sendKeys: sendKeys };
}
