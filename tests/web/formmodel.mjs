// The window's rules written again, small, apart from the page (as
// tests/support/formmodel.cpp writes them for the desktop's tests): what each
// action of the scenario table does to the press point, the label, the focus
// stop, the runs of the button and the pages asked for.
const f = Math.fround;
const Size = 220; // Pic1's drawable region, both sides
const Order = ['catalogue', 'picture', 'button', 'link']; // the stops, in Tab's ring

// "0.000000": the sign of a value below zero, the whole part, the separator,
// six decimals rounded from the exact value.
function sixDecimals(value, separator, minusZero) {
    const millionths = Math.round(Math.abs(value) * 1e6);
    const minus = value < 0 || (minusZero && Object.is(value, -0));
    return `${minus ? '-' : ''}${Math.floor(millionths / 1e6)}${separator}${String(millionths % 1e6).padStart(6, '0')}`;
}

// c's parts from a point, each step a single-precision operation.
const cx = x => f(f(f(-Size + f(x * 2)) * 2) / Size);
const cy = y => f(f(f(-Size + f(y * 2)) * -2) / Size);

// The label of a press: Cx= and six decimals, a line left empty, Cy= and six
// decimals in a field of 9 characters; the page breaks its lines with "\n".
export function labelFor(x, y, separator, minusZero = false) {
    const field = sixDecimals(cy(y), separator, minusZero).padEnd(9, ' ').slice(0, 9);
    return `Cx= ${sixDecimals(cx(x), separator, minusZero)}\n\nCy= ${field}`;
}

export class FormModel {
    constructor(separator) {
        Object.assign(this, { separator, downX: null, downY: null, runs: 0, runsInLastStep: 0, pages: 0 });
        this.stop = null; // where the keys go, once known
        this.focused = true;
    }

    // Whether the label may show this text (a negative zero may bear its sign).
    labelAllows(shown) {
        if (this.downX === null)
            return shown === '';
        return shown === labelFor(this.downX, this.downY, this.separator)
            || shown === labelFor(this.downX, this.downY, this.separator, true);
    }

    label() { return this.downX === null ? '' : labelFor(this.downX, this.downY, this.separator); }

    focus() { return this.focused ? this.stop : null; }

    press(x, y) {
        this.downX = x;
        this.downY = y;
    }

    run() {
        ++this.runs;
        ++this.runsInLastStep;
    }

    key(key, shift, repeated) {
        const stop = this.focus();
        if (stop === null)
            return;
        const step = shift ? 10 : 1;
        const arrows = { left: [-step, 0], right: [step, 0], up: [0, -step], down: [0, step] };
        if (stop === 'catalogue' && key in arrows) {
            // A click without movement a step away, kept on the picture.
            const clamp = v => Math.min(Math.max(v, 0), Size - 1);
            this.press(clamp((this.downX ?? 110) + arrows[key][0]), clamp((this.downY ?? 110) + arrows[key][1]));
            return;
        }
        if (repeated)
            return; // Enter and Space act once while held
        if ((stop === 'catalogue' && key === 'enter') || (stop === 'button' && (key === 'enter' || key === 'space')))
            this.run();
        else if (stop === 'link' && (key === 'enter' || key === 'space'))
            ++this.pages;
    }

    // One action in the table's words.
    apply(line) {
        const [verb, ...words] = line.split(' ');
        this.runsInLastStep = 0;
        switch (verb) {
        case 'press':
            this.press(Number(words[1]), Number(words[2]));
            this.stop = null; // whether a press focuses the catalogue is the engine's own
            break;
        case 'move':
        case 'release':
        case 'resize':
            break;
        case 'click':
            if (words[0] === 'button') {
                this.run();
                this.stop = 'button';
            } else {
                ++this.pages;
                this.stop = null;
            }
            break;
        case 'double-click':
            ++this.pages; // its second press asks for nothing
            this.stop = null;
            break;
        case 'tab-to':
            this.stop = words[0];
            break;
        case 'key':
        case 'key-repeat': {
            const [shift, key] = words[0].startsWith('shift+') ? [true, words[0].slice(6)] : [false, words[0]];
            if (key === 'tab') {
                // From the last stop on, or back before the first, the focus
                // leaves the page for the browser's own controls.
                const at = Order.indexOf(this.stop) + (shift ? -1 : 1);
                if (this.focus() !== null)
                    this.stop = at >= 0 && at < Order.length ? Order[at] : null;
                break;
            }
            this.key(key, shift, false);
            for (let i = 0; verb === 'key-repeat' && i < Number(words[1]); ++i)
                this.key(key, shift, true);
            break;
        }
        case 'hide':
            this.stop = null;
            this.focused = false;
            break;
        case 'focus-away':
            this.focused = false;
            break;
        case 'focus-back':
        case 'show':
            this.focused = true;
            break;
        default:
            throw new Error(`not an action: ${line}`);
        }
    }
}
