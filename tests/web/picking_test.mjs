// Choosing c on the catalogue and drawing its Julia set: presses of every
// kind of pointer, the label's text in several languages, the caption while
// drawing, and the marks of a drag.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
    ButtonCentre, Pic1Origin, busyCaption, desktopMachine, desktopPicture, expectCanvas, launchBrowser,
    onPicture, openPage, presses, restingCaption, settle, takeCalls, withFrame, withPixel,
} from './harness.mjs';
import { pointer, press } from './input.mjs';

let session;
before(async () => { session = await launchBrowser(); });
after(() => session?.close());

const Yellow = [255, 255, 0];
const onPic1 = (x, y) => onPicture(Pic1Origin, x, y);
const clickButton = page => page.mouse.click(ButtonCentre.x, ButtonCentre.y);
const labelText = async page => {
    await settle(page);
    return page.textContent('#LblCxCy');
};
// The core's label text, with its carriage returns as the page's line breaks.
const shown = text => text.replaceAll('\r', '\n');

describe('a press on the catalogue, then the button', () => {
    for (const row of presses()) {
        const what = row.x === undefined ? 'the button before any press'
            : `a ${row.how} press at (${row.x}, ${row.y})`;
        it(`${what} draws the desktop core's picture in Pic2, every pixel`, async t => {
            const page = await openPage(session, { hasTouch: row.how === 'touch' });
            if (row.x !== undefined) {
                await press(page, row.how, onPic1(row.x, row.y));
                assert.notEqual(await labelText(page), '');
            }
            await clickButton(page);
            t.diagnostic(`compared with the desktop build on ${desktopMachine()}`);
            await expectCanvas(page, 'Pic2', desktopPicture(row.name), 'Pic2');
            assert.deepEqual(page.errors, []);
            await page.context().close();
        });
    }
});

describe('the label under the button', () => {
    // Texts as the core gives them, with its carriage returns.
    const texts = [
        [0, 0, 'Cx= -2.000000\r\rCy= 2.000000 '],
        [165, 55, 'Cx= 1.000000\r\rCy= 1.000000 '],
        [55, 165, 'Cx= -1.000000\r\rCy= -1.000000'],
        [100, 100, 'Cx= -0.181818\r\rCy= 0.181818 '],
        [219, 219, 'Cx= 1.981818\r\rCy= -1.981818'],
        [1, 1, 'Cx= -1.981818\r\rCy= 1.981818 '],
        [88, 88, 'Cx= -0.400000\r\rCy= 0.400000 '],
        [110, 110, 'Cx= 0.000000\r\rCy= 0.000000 '],
    ];

    it('shows Cx and Cy of the last press on the first and the third line', async () => {
        const page = await openPage(session);
        for (const [x, y, text] of texts) {
            await press(page, 'mouse-left', onPic1(x, y));
            assert.equal(await labelText(page), shown(text), `press at (${x}, ${y})`);
        }
        // Each carriage return breaks the line: Cy stands two lines below Cx.
        const lines = await page.evaluate(() => {
            const label = document.getElementById('LblCxCy');
            const text = label.firstChild;
            const box = offset => {
                const range = document.createRange();
                range.setStart(text, offset);
                range.setEnd(text, offset + 1);
                return range.getBoundingClientRect();
            };
            const [cx, cy] = [box(0), box(text.data.indexOf('Cy'))];
            return [Math.round(cx.top - label.getBoundingClientRect().top), Math.round((cy.top - cx.top) / cx.height)];
        });
        assert.deepEqual(lines, [0, 2]);
    });

    for (const [locale, separator] of [['it-IT', ','], ['de-DE', ','], ['en-US', '.'], ['de-CH', '.'], ['ar-EG', '\u066b']]) {
        it(`takes its decimal separator from the browser's language, ${locale}`, async () => {
            const page = await openPage(session, { locale });
            assert.equal(await page.evaluate(() => navigator.language), locale);
            await press(page, 'mouse-left', onPic1(165, 55));
            assert.equal(await labelText(page), shown(`Cx= 1${separator}000000\r\rCy= 1${separator}000000 `));
            await press(page, 'mouse-left', onPic1(55, 165));
            assert.equal(await labelText(page), shown(`Cx= -1${separator}000000\r\rCy= -1${separator}000000`));
            await page.context().close();
        });
    }
});

describe('the caption during a run', () => {
    it('is busy while Pic2 is drawn and at rest afterwards, in that order, at every run', async () => {
        const page = await openPage(session, { record: true });
        assert.equal(await page.title(), restingCaption);
        await takeCalls(page);
        for (const [x, y] of [[88, 88], [165, 55]]) {
            await press(page, 'mouse-left', onPic1(x, y));
            await takeCalls(page);
            await clickButton(page);
            await settle(page);
            const calls = (await takeCalls(page)).map(call => call.caption ?? `put ${call.put}`);
            assert.deepEqual(calls, [busyCaption, 'put Pic2', restingCaption]);
            assert.equal(await page.title(), restingCaption);
        }
    });
});

describe('marks of a drag on the catalogue', () => {
    const catalogue = () => desktopPicture('catalogue.rgba');

    for (const how of ['mouse-left', 'touch', 'pen']) {
        it(`a ${how} drag shows the rubber band, and its release the square`, async () => {
            const page = await openPage(session, { hasTouch: how === 'touch' });
            const p = await pointer(page, how);
            await p.down(onPic1(100, 100));
            await expectCanvas(page, 'Pic1', withPixel(catalogue(), 100, 100, Yellow), 'the press mark');
            await p.move(onPic1(130, 110));
            await p.move(onPic1(150, 120));
            await expectCanvas(page, 'Pic1', withFrame(catalogue(), 100, 100, 150, 120), 'the rubber band');
            await p.up(onPic1(150, 120));
            await expectCanvas(page, 'Pic1', withFrame(catalogue(), 100, 100, 150, 150), 'the square');

            // Released above the press point, the square reaches upwards.
            await p.down(onPic1(100, 100));
            await p.move(onPic1(60, 40));
            await p.up(onPic1(60, 40));
            await expectCanvas(page, 'Pic1', withFrame(catalogue(), 100, 100, 60, 60), 'the square upwards');
            assert.equal(await labelText(page), shown('Cx= -0.181818\r\rCy= 0.181818 '));
        });
    }

    it('a click without moving leaves the square of side 0, one black pixel', async () => {
        const page = await openPage(session);
        await press(page, 'mouse-left', onPic1(100, 100));
        await expectCanvas(page, 'Pic1', withFrame(catalogue(), 100, 100, 100, 100), 'Pic1');
    });

    it('a drag with the right or the middle button draws no rubber band, but its release the square', async () => {
        const page = await openPage(session);
        // A press repaints nothing: its mark joins what the last release drew.
        let before = catalogue();
        for (const button of ['right', 'middle']) {
            await page.mouse.move(onPic1(100, 100).x, onPic1(100, 100).y);
            await page.mouse.down({ button });
            await page.mouse.move(onPic1(150, 120).x, onPic1(150, 120).y);
            await expectCanvas(page, 'Pic1', withPixel(before, 100, 100, Yellow), `${button} drag`);
            await page.mouse.up({ button });
            before = withFrame(catalogue(), 100, 100, 150, 150);
            await expectCanvas(page, 'Pic1', before, `${button} release`);
        }
    });

    it('a drag that leaves the canvas and the page goes on to its release, and c stays', async () => {
        const page = await openPage(session);
        const left = await pointer(page, 'mouse-left');
        await left.down(onPic1(100, 100));
        // Beyond the left edge of the page and below its bottom: pixel (-42, 398).
        await left.move({ x: -40, y: 400 });
        await expectCanvas(page, 'Pic1', withFrame(catalogue(), 100, 100, -42, 398), 'the rubber band');
        // Released beyond the right edge and above the top: pixel (698, -32).
        await left.up({ x: 700, y: -30 });
        await expectCanvas(page, 'Pic1', withFrame(catalogue(), 100, 100, 698, 100 - 598), 'the square');
        assert.equal(await labelText(page), shown('Cx= -0.181818\r\rCy= 0.181818 '));
        await clickButton(page);
        await expectCanvas(page, 'Pic2', desktopPicture('julia-100-100.rgba'), 'Pic2');
    });

    it('a second button pressed during a drag moves the chosen point', async () => {
        const page = await openPage(session);
        await page.mouse.move(onPic1(100, 100).x, onPic1(100, 100).y);
        await page.mouse.down({ button: 'left' });
        await page.mouse.move(onPic1(120, 130).x, onPic1(120, 130).y);
        await page.mouse.down({ button: 'right' });
        // Nothing is restored first: the new mark sits on the rubber band's corner.
        await expectCanvas(page, 'Pic1', withPixel(withFrame(catalogue(), 100, 100, 120, 130), 120, 130, Yellow),
            'the second press');
        assert.equal(await labelText(page), shown('Cx= 0.181818\r\rCy= -0.363636'));
        await page.mouse.up({ button: 'right' });
        await page.mouse.up({ button: 'left' });
        await expectCanvas(page, 'Pic1', withFrame(catalogue(), 120, 130, 120, 130), 'after both releases');
    });

    it('a drag begun elsewhere draws nothing on the catalogue', async () => {
        const page = await openPage(session);
        await page.mouse.move(235, 100); // the bare window between the pictures
        await page.mouse.down();
        await page.mouse.move(onPic1(150, 120).x, onPic1(150, 120).y);
        await page.mouse.up();
        await expectCanvas(page, 'Pic1', catalogue(), 'Pic1');
        assert.equal(await labelText(page), '');
    });
});
