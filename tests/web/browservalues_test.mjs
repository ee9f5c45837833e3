// The browser's values as outside input: each value that the page reads from
// the browser made one it cannot use, before the page's scripts run, one case
// a value. The page must start without an uncaught error, label a press with
// the separator that the value leaves it (the decimal point when none can be
// read), and draw that press's Julia set as the desktop does; an event whose
// values cannot be read must leave the form as it was.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
    Pic1Origin, busyCaption, catalogueShown, desktopPicture, expectCanvas, launchBrowser, newPage, onPicture,
    pageAddress, restingCaption, settle, takeCalls,
} from './harness.mjs';
import { press } from './input.mjs';

let session;
before(async () => { session = await launchBrowser(); });
after(() => session?.close());

// Each case: the value, and how it is made unusable (run in the page before
// its own scripts, with `arg`); the separator the label then has.
const cases = [
    { value: 'the language, a bare machine\'s "C"', separator: '.', arg: 'C',
        make: language => Object.defineProperty(Navigator.prototype, 'language', { get: () => language }) },
    { value: 'the language, empty', separator: '.', arg: '',
        make: language => Object.defineProperty(Navigator.prototype, 'language', { get: () => language }) },
    { value: 'the language, unreadable', separator: '.',
        make: () => Object.defineProperty(Navigator.prototype, 'language', { get: () => { throw new Error('no language'); } }) },
    { value: 'the number format, refusing every language', separator: '.',
        make: () => { Intl.NumberFormat = function () { throw new RangeError('no number format'); }; } },
    { value: 'the number format, a decimal mark of digits', separator: '.',
        make: () => { Intl.NumberFormat.prototype.formatToParts = () => [{ type: 'decimal', value: '0' }]; } },
    // On a phone's portrait screen, whose column the ratio lays out: taken
    // as 1, each picture pixel one CSS pixel.
    ...[NaN, 0, -2, Infinity, undefined].map(ratio => ({
        value: `the device-pixel ratio, ${ratio}`, separator: '.', arg: ratio === undefined ? 'undefined' : String(ratio),
        viewport: { width: 360, height: 740 }, pic1Width: 220,
        make: text => Object.defineProperty(window, 'devicePixelRatio', { get: () => Number(text === 'undefined' ? undefined : text) }),
    })),
    { value: 'the session storage, refused', separator: '.',
        make: () => Object.defineProperty(window, 'sessionStorage', { get: () => { throw new DOMException('refused', 'SecurityError'); } }) },
    { value: 'the session storage, failing each call', separator: '.',
        make: () => {
            for (const name of ['getItem', 'setItem', 'removeItem'])
                Storage.prototype[name] = () => { throw new DOMException('full', 'QuotaExceededError'); };
        } },
    { value: 'the time, not a number', separator: '.', make: () => { performance.now = () => NaN; } },
    { value: 'the service worker\'s controller, unreadable', separator: '.',
        make: () => Object.defineProperty(ServiceWorkerContainer.prototype, 'controller', { get: () => { throw new Error('no controller'); } }) },
];

describe('the browser\'s values that the page cannot use', () => {
    for (const { value, separator, make, arg, viewport, pic1Width } of cases) {
        it(`with ${value}: starts, labels a press and draws it, with no error`, async () => {
            const page = await newPage(session, viewport ? { viewport } : {});
            await page.context().addInitScript(make, arg ?? null);
            await page.goto(session.server.address);
            await catalogueShown(page);
            const box = id => page.evaluate(i => {
                const b = document.getElementById(i).getBoundingClientRect();
                return { x: b.left, y: b.top, width: b.width, height: b.height };
            }, id);
            const pic1 = await box('Pic1');
            if (pic1Width !== undefined)
                assert.equal(pic1.width, pic1Width, 'Pic1\'s width');
            const scale = pic1.width / 220;
            await press(page, 'mouse-left', { x: pic1.x + 88.5 * scale, y: pic1.y + 88.5 * scale });
            await settle(page);
            assert.equal(await page.textContent('#LblCxCy'), `Cx= -0${separator}400000\n\nCy= 0${separator}400000 `);
            const button = await box('CmdJulia');
            await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
            await expectCanvas(page, 'Pic2', desktopPicture('julia-88-88.rgba'), 'Pic2');
            assert.deepEqual(page.errors, []);
            await page.context().close();
        });
    }
});

// A pointer or key event whose values throw as they are read (as a broken
// extension or a new kind of input may bring): the page handles it without
// an uncaught error, and the form hears either nothing of it (no position,
// button or key: nothing to act on) or the event with the value's default
// (a modifier not held, a single click), whole.
describe('events whose values cannot be read', () => {
    const Nothing = [];
    const ARun = [{ caption: busyCaption }, { caption: restingCaption }];
    const ThePage = [{ open: pageAddress }];
    const unreadable = [
        { event: 'pointerdown', on: 'Pic1', value: 'clientX', effect: Nothing },
        { event: 'pointerdown', on: 'Pic1', value: 'button', effect: Nothing },
        { event: 'pointermove', on: 'Pic1', value: 'buttons', effect: Nothing },
        { event: 'pointerup', on: 'Pic1', value: 'isPrimary', effect: Nothing },
        { event: 'keydown', on: 'Pic1', value: 'key', effect: Nothing },
        { event: 'keydown', on: 'CmdJulia', value: 'shiftKey', effect: ARun },
        { event: 'click', on: 'lblsito', value: 'detail', effect: ThePage },
    ];
    for (const { event, on, value, effect } of unreadable) {
        const what = effect === Nothing ? 'leaves the form as it was' : effect === ARun ? 'runs once, whole'
            : 'asks for the page once';
        it(`a ${event} on ${on} whose ${value} throws ${what}`, async () => {
            const page = await newPage(session, { record: true });
            await page.goto(session.server.address);
            await catalogueShown(page);
            await press(page, 'mouse-left', onPicture(Pic1Origin, 88, 88));
            await settle(page);
            const label = await page.textContent('#LblCxCy');
            const caught = await page.evaluate(({ event: kind, on: id, value: name }) => {
                window.juliaCalls.splice(0);
                const broken = new Event(kind, { bubbles: true, cancelable: true });
                // Values an event of that kind has, the one under test throwing.
                const values = { clientX: 100, clientY: 100, button: 0, buttons: 1, isPrimary: true, pointerId: 1,
                    key: 'Enter', shiftKey: false, ctrlKey: false, altKey: false, metaKey: false, repeat: false, detail: 1 };
                for (const [key, plain] of Object.entries(values)) {
                    Object.defineProperty(broken, key, key === name
                        ? { get: () => { throw new Error(`unreadable ${name}`); } } : { value: plain });
                }
                const errors = [];
                const noted = e => errors.push(String(e.error ?? e.message));
                addEventListener('error', noted);
                document.getElementById(id).dispatchEvent(broken);
                removeEventListener('error', noted);
                return { errors, calls: window.juliaCalls.splice(0) };
            }, { event, on, value });
            await settle(page);
            assert.deepEqual(caught.errors, []);
            assert.equal(await page.textContent('#LblCxCy'), label, 'the label');
            // The runs started and pages asked for: none, or the default's.
            await settle(page);
            const calls = [...caught.calls, ...await takeCalls(page)];
            assert.deepEqual(calls.filter(call => 'caption' in call || 'open' in call)
                .map(call => ('caption' in call ? { caption: call.caption } : call)), effect);
            assert.deepEqual(page.errors, []);
            await page.context().close();
        });
    }
});
