// Seeded random input in the scenario table's words, the same lists for a
// seed as the desktop tests make (tests/support/randomsteps.cpp, written
// again here step for step), each step valid where it comes; and the
// reduction of a failing list to a short one that still fails, to be pasted
// as a scenario.
const mask = (1n << 64n) - 1n;

export class Random {
    constructor(seed) {
        this.state = BigInt(seed) & mask;
    }

    // splitmix64
    next() {
        this.state = (this.state + 0x9E3779B97F4A7C15n) & mask;
        let z = this.state;
        z = ((z ^ (z >> 30n)) * 0xBF58476D1CE4E5B9n) & mask;
        z = ((z ^ (z >> 27n)) * 0x94D049BB133111EBn) & mask;
        return z ^ (z >> 31n);
    }

    below(n) { return Number(this.next() % BigInt(n)); }
    between(low, high) { return low + this.below(high - low + 1); }
    chance(percent) { return this.below(100) < percent; }
}

const PictureSize = 220; // Pic1's drawable region, pixels
const MouseButtons = [[1, 'left'], [2, 'right'], [4, 'middle'], [8, 'other']];
// Where a drag may reach: beyond Pic1 on every side, still inside the window
// for a finger or a pen.
const DragLow = -24;
const DragHigh = PictureSize + 40;
const TouchLow = -2;

const setName = set => (set === 0 ? 'none' : MouseButtons.filter(([bit]) => set & bit).map(([, word]) => word).join('+'));

class State {
    constructor() {
        Object.assign(this, { held: 0, pointer: 'mouse', x: 0, y: 0, shown: true, focused: true, stopKnown: false });
    }

    inside(x, y) { return x >= 0 && y >= 0 && x < PictureSize && y < PictureSize; }

    reachable(x, y) {
        const low = this.pointer === 'mouse' ? DragLow : TouchLow;
        return this.held === 0 ? this.inside(x, y) : x >= low && y >= low && x <= DragHigh && y <= DragHigh;
    }

    // Applies the line when it keeps the rules; false, and nothing changed,
    // when it does not.
    apply(line) {
        const [verb, what, ...rest] = line.split(' ');
        if (verb === 'press' || verb === 'move' || verb === 'release') {
            const [x, y] = rest.map(Number);
            if (!this.shown || rest.length !== 2)
                return false;
            const touch = what === 'finger' || what === 'pen';
            let bit = touch ? 1 : 0;
            if (!touch && verb !== 'move') {
                bit = MouseButtons.find(([, word]) => word === what)?.[0] ?? 0;
                if (bit === 0)
                    return false;
            }
            if (verb === 'press') {
                if (!this.inside(x, y) || (this.held & bit) !== 0)
                    return false;
                if (this.held !== 0 && (touch || this.pointer !== 'mouse' || x !== this.x || y !== this.y))
                    return false;
                this.held |= bit;
                this.pointer = touch ? what : 'mouse';
                this.stopKnown = false;
            } else if (verb === 'move') {
                if (touch ? this.pointer !== what || this.held !== 1
                    : this.pointer !== 'mouse' || setName(this.held) !== what)
                    return false;
                if (!this.reachable(x, y))
                    return false;
            } else {
                if ((this.held & bit) === 0 || (touch ? this.pointer !== what : this.pointer !== 'mouse')
                    || !this.reachable(x, y))
                    return false;
                this.held &= ~bit;
                if (this.held === 0)
                    this.pointer = 'mouse';
            }
            this.x = x;
            this.y = y;
            return true;
        }
        if (verb === 'click' || verb === 'double-click') {
            if (!this.shown || !this.focused || this.held !== 0)
                return false;
            this.stopKnown = !line.includes('link');
            return true;
        }
        if (verb === 'tab-to') {
            if (!this.shown || !this.focused)
                return false;
            this.stopKnown = true;
            return true;
        }
        if (verb === 'key' || verb === 'key-repeat') {
            if (!this.shown || !this.focused || !this.stopKnown)
                return false;
            // Tab past the last stop or Shift+Tab before the first leaves the
            // page for the browser, where Enter would be the address bar's.
            if (line.includes('tab'))
                this.stopKnown = false;
            return true;
        }
        if (verb === 'focus-away' || verb === 'focus-back') {
            if (!this.shown || this.focused !== (verb === 'focus-away'))
                return false;
            this.focused = verb === 'focus-back';
            return true;
        }
        if (verb === 'hide') {
            if (!this.shown || this.held !== 0)
                return false;
            this.shown = this.focused = false;
            return true;
        }
        if (verb === 'show') {
            if (this.shown)
                return false;
            this.shown = this.focused = true;
            this.stopKnown = false;
            return true;
        }
        if (verb === 'resize')
            return this.shown && this.held === 0;
        return false;
    }
}

const point = (x, y) => `${x} ${y}`;

function pressPoint(random) {
    if (random.chance(80))
        return [random.below(PictureSize), random.below(PictureSize)];
    const edges = [0, 1, 109, 110, 111, 218, 219];
    const pick = random.below(3);
    const a = edges[random.below(7)];
    const b = random.below(PictureSize);
    return pick === 0 ? [a, b] : pick === 1 ? [b, a] : [a, edges[random.below(7)]];
}

const clamp = (v, low, high) => Math.min(Math.max(v, low), high);

function dragPoint(random, state, vocabulary) {
    if (random.chance(70)) {
        const x = clamp(state.x + random.between(-30, 30), TouchLow, DragHigh);
        const y = clamp(state.y + random.between(-30, 30), TouchLow, DragHigh);
        return [x, y];
    }
    const low = state.pointer === 'mouse' && vocabulary.dragsLeaveTheWindow ? DragLow : TouchLow;
    const x = random.between(low, DragHigh);
    return [x, random.between(low, DragHigh)];
}

const Stops = ['catalogue', 'picture', 'button', 'link'];
const Keys = ['left', 'right', 'up', 'down', 'enter', 'space', 'tab'];

// One candidate step, in the order of draws of the desktop's generator.
function candidate(random, state, vocabulary) {
    const roll = random.below(100);
    if (roll < 14) {
        const [x, y] = state.held !== 0 ? [state.x, state.y] : pressPoint(random);
        let what = MouseButtons[random.below(4)][1];
        if (vocabulary.fingerAndPen && state.held === 0 && random.chance(30))
            what = random.chance(50) ? 'finger' : 'pen';
        else if (!vocabulary.otherButtons && what !== 'left')
            return '';
        return `press ${what} ${point(x, y)}`;
    }
    if (roll < 32) {
        const [x, y] = state.held === 0 ? pressPoint(random) : dragPoint(random, state, vocabulary);
        const what = state.pointer === 'mouse' ? setName(state.held) : state.pointer;
        return `move ${what} ${point(x, y)}`;
    }
    if (roll < 44) {
        const [x, y] = random.chance(40) ? [state.x, state.y] : dragPoint(random, state, vocabulary);
        let what = state.pointer;
        if (what === 'mouse') {
            const held = MouseButtons.filter(([bit]) => state.held & bit).map(([, word]) => word);
            if (held.length === 0)
                return '';
            what = held[random.below(held.length)];
        }
        return `release ${what} ${point(x, y)}`;
    }
    if (roll < 48)
        return 'click button';
    if (roll < 50)
        return random.chance(70) ? 'click link' : 'double-click link';
    if (roll < 56)
        return `tab-to ${Stops[random.below(4)]}`;
    if (roll < 82) {
        const key = Keys[random.below(7)];
        if (key === 'tab' && !vocabulary.tabKey)
            return '';
        const shift = key !== 'enter' && key !== 'space' && random.chance(35);
        return `key ${shift ? 'shift+' : ''}${key}`;
    }
    if (roll < 90) {
        const key = Keys[random.below(6)];
        if (!vocabulary.keyRepeats)
            return '';
        const shift = key !== 'enter' && key !== 'space' && random.chance(30);
        return `key-repeat ${shift ? 'shift+' : ''}${key} ${random.between(1, 6)}`;
    }
    if (roll < 94)
        return !vocabulary.focusAndVisibility ? '' : state.focused ? 'focus-away' : 'focus-back';
    if (roll < 97)
        return !vocabulary.focusAndVisibility ? '' : state.shown ? 'hide' : 'show';
    if (!vocabulary.resizes)
        return '';
    return `resize ${random.between(572, 900)} ${random.between(334, 700)}`;
}

// `count` steps for a seed; `vocabulary` says what the runner can make:
// { fingerAndPen, focusAndVisibility, resizes, dragsLeaveTheWindow (past its
// left and top edges), tabKey (Tab as a key of its own), keyRepeats (a key
// held down), otherButtons (a mouse button other than the left) }, each true
// unless set false. The desktop's generator knows the first five: with the
// last two true, the lists are the same as its own.
export function generate(seed, count, vocabulary = {}) {
    const { fingerAndPen = true, focusAndVisibility = true, resizes = true, dragsLeaveTheWindow = true,
        tabKey = true, keyRepeats = true, otherButtons = true } = vocabulary;
    const random = new Random(seed);
    const state = new State();
    const lines = [];
    while (lines.length < count) {
        const line = candidate(random, state,
            { fingerAndPen, focusAndVisibility, resizes, dragsLeaveTheWindow, tabKey, keyRepeats, otherButtons });
        if (line !== '' && state.apply(line))
            lines.push(line);
    }
    return lines;
}

// The list without each line that breaks the rules where it comes.
export function keepingTheRules(lines) {
    const state = new State();
    return lines.filter(line => state.apply(line));
}

export const valid = lines => keepingTheRules(lines).length === lines.length;

// The seed from JULIA_CATALOGUE_RANDOM_SEED, or `fallback`; the number of
// steps from JULIA_CATALOGUE_RANDOM_STEPS, or `fallback`.
export const seedFromEnvironment = fallback => BigInt(process.env.JULIA_CATALOGUE_RANDOM_SEED || fallback);
export const stepsFromEnvironment = fallback => Number(process.env.JULIA_CATALOGUE_RANDOM_STEPS || fallback);

// A failing list cut down (chunks, then single steps) while `fails` (async)
// still says true of it, calling it at most `budget` times.
export async function shrink(lines, fails, budget) {
    let parts = 2;
    while (lines.length > 1 && budget > 0) {
        const chunk = Math.ceil(lines.length / parts);
        let removed = false;
        for (let start = 0; start < lines.length && budget > 0; start += chunk) {
            const rest = keepingTheRules([...lines.slice(0, start), ...lines.slice(start + chunk)]);
            --budget;
            if (await fails(rest)) {
                lines = rest;
                parts = Math.max(parts - 1, 2);
                removed = true;
                break;
            }
        }
        if (!removed) {
            if (chunk === 1)
                break;
            parts = Math.min(parts * 2, lines.length);
        }
    }
    return lines;
}

export const asScenario = (name, lines) => `scenario ${name}\n${lines.map(line => `  ${line}\n`).join('')}`;
