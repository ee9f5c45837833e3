// The page's events, handed to the window's handlers in the module. Only the
// event's button and its pixel are worked out here; every drawing and every
// text comes from the module.

// The decimal separator of the browser's language (pagebrowser.js), resolved
// once. Asking Intl for the first time takes some 20 ms, so it is done once
// the window is on the screen, or at the first press if that comes sooner.
let juliaSeparator = null;

function juliaDecimalSeparator() {
    if (juliaSeparator === null)
        juliaSeparator = JuliaBrowser.decimalSeparator();
    return juliaSeparator;
}

// The width of a text on one line in an element's face, in CSS pixels, as
// the desktop window measures it: each character's advance cut to 1/64
// pixel, the kerning between neighbours rounded to 1/64 pixel, and the sum
// rounded half up to whole pixels. (The browser's own measure is exact, and
// would break some lines elsewhere than the desktop in the same face.)
let juliaMeasure = null;

function juliaTextWidth(element, text) {
    if (juliaMeasure === null)
        juliaMeasure = { context: document.createElement('canvas').getContext('2d'), font: '', widths: new Map() };
    const font = getComputedStyle(element).font;
    if (juliaMeasure.font !== font) {
        juliaMeasure.context.font = juliaMeasure.font = font;
        juliaMeasure.widths.clear();
    }
    const width = piece => {
        let w = juliaMeasure.widths.get(piece);
        if (w === undefined)
            juliaMeasure.widths.set(piece, w = juliaMeasure.context.measureText(piece).width);
        return w;
    };
    const characters = [...text];
    let sixtyFourths = 0;
    characters.forEach((character, i) => {
        sixtyFourths += Math.floor(width(character) * 64);
        if (i > 0) {
            const before = characters[i - 1];
            sixtyFourths += Math.round((width(before + character) - width(before) - width(character)) * 64);
        }
    });
    return Math.floor(sixtyFourths / 64 + 0.5);
}

function juliaConnectEvents() {
    const element = id => document.getElementById(id);
    const form = element('Form1');
    const pic1 = element('Pic1');
    const link = element('lblsito');
    const button = element('CmdJulia');

    // The form's code of the button that a pointer event names by its
    // number (0 left, 1 middle, 2 right): any other (a side button, a pen's
    // eraser) is the form's Other.
    const codes = JuliaMouseButtons;
    const pressed = number => [codes.Left, codes.Middle, codes.Right][number] ?? codes.Other;
    // Pointer events give a changed button by its number, the set held by
    // these bits; a move hands the form which of them are held, and the
    // form makes the set.
    const bitOf = number => [1, 4, 2, 8, 16, 32][number] || 0;
    const held = set => [set & bitOf(0), set & bitOf(2), set & bitOf(1), set & ~(bitOf(0) | bitOf(1) | bitOf(2))]
        .map(bit => (bit ? 1 : 0));

    // The Pic1 pixel under the pointer: floored, so that every screen pixel
    // of a picture pixel's block names it, at any device-pixel ratio and when
    // the window is scaled down to fit the screen. Outside the canvas the
    // pixel lies outside 0..219, and the handlers take it unchanged. An event
    // without a usable position is left (pagebrowser.js).
    const pixel = event => JuliaBrowser.pixel(event, pic1);
    // (No object spread here: the module's optimiser does not read it.)
    // An event without a position, a button or the set held is left whole.
    const pointerOf = event => {
        const at = pixel(event);
        const button = JuliaBrowser.button(event);
        const buttons = JuliaBrowser.buttons(event);
        return at && button !== null && buttons !== null && { primary: JuliaBrowser.primary(event), button, buttons,
            at, captured: juliaRead(() => pic1.hasPointerCapture(event.pointerId), value => value === true, false) };
    };

    // A press on Pic1 holds the pointer: the drag goes on outside the canvas
    // and the page, up to the release. Moves and releases of a press made
    // elsewhere belong to that control, not to Pic1. One pointer counts, as
    // with one mouse: a second finger is left alone.
    pic1.addEventListener('pointerdown', juliaHandler(pointerOf, (p, event) => {
        if (!p.primary)
            return;
        event.preventDefault();
        juliaRead(() => pic1.setPointerCapture(event.pointerId), () => true, null);
        Module._page_pic1_MouseDown(pressed(p.button), ...p.at);
    }));
    pic1.addEventListener('pointermove', juliaHandler(pointerOf, p => {
        if (!p.primary || (p.buttons !== 0 && !p.captured))
            return;
        if (p.button >= 0) {
            // A further button went down, or one of several came up.
            if (p.buttons & bitOf(p.button))
                Module._page_pic1_MouseDown(pressed(p.button), ...p.at);
            else
                Module._page_pic1_MouseUp(pressed(p.button), ...p.at);
            return;
        }
        Module._page_pic1_MouseMove(...held(p.buttons), ...p.at);
    }));
    pic1.addEventListener('pointerup', juliaHandler(pointerOf, p => {
        if (!p.primary || !p.captured)
            return;
        Module._page_pic1_MouseUp(pressed(p.button), ...p.at);
    }));
    // The right button is a press like the others, with no menu; a side
    // button too, with no step back or forward in the history.
    pic1.addEventListener('contextmenu', event => event.preventDefault());
    for (const kind of ['pointerup', 'pointermove', 'mouseup', 'auxclick'])
        pic1.addEventListener(kind, event => {
            if (JuliaBrowser.button(event) > 2)
                event.preventDefault();
        });

    button.addEventListener('click', () => Module._page_CmdJulia_Click());

    link.addEventListener('pointermove', () => Module._page_lblsito_MouseMove());
    // Every second press of a run of quick clicks is the second press of a
    // double click, which asks for nothing; a click from the keyboard is
    // the key handlers'.
    link.addEventListener('click', juliaHandler(
        event => ({ second: juliaRead(() => event.detail, value => Number.isInteger(value) && value > 0 && value % 2 === 0,
            false) }),
        ({ second }, event) => {
            event.preventDefault();
            if (second)
                Module._page_lblsito_DblClick();
            else
                Module._page_lblsito_Click();
        }));

    // The keyboard: Tab walks the catalogue, the Julia picture, the button and
    // the link, as on the desktop; the form takes the keys it acts on, and the
    // browser does nothing more with them.
    pic1.tabIndex = 0;
    element('Pic2').tabIndex = 0;
    const formKeys = JuliaFormKeys;
    const formKey = key => ({ ArrowLeft: formKeys.Left, ArrowRight: formKeys.Right, ArrowUp: formKeys.Up,
        ArrowDown: formKeys.Down, Enter: formKeys.Enter, ' ': formKeys.Space })[key] ?? formKeys.Other;
    const keys = handler => juliaHandler(JuliaBrowser.key, ({ key, shift, other, repeat }, event) => {
        if (handler(formKey(key), shift, other, repeat))
            event.preventDefault();
    });
    pic1.addEventListener('keydown', keys((...key) => Module._page_pic1_KeyDown(...key)));
    button.addEventListener('keydown', keys((...key) => Module._page_CmdJulia_KeyDown(...key)));
    link.addEventListener('keydown', keys((...key) => Module._page_lblsito_KeyDown(...key)));
    // The window's bare surface: the form itself, the line, which takes no
    // input, and the grey beyond the window when the page is larger.
    document.addEventListener('pointermove', event => {
        const target = event.target;
        if (target === form || target === document.body || target === document.documentElement)
            Module._page_Form_MouseMove();
    });

    requestAnimationFrame(() => setTimeout(juliaDecimalSeparator));
}
