// Screens of other densities and sizes: picture pixels as sharp blocks, the
// window scaled down to narrow screens with presses still on their pixel,
// and a finger's drag on the catalogue that neither scrolls nor zooms.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
    ButtonCentre, Pic1Origin, Pic2Origin, PictureSize, WindowSize, desktopPicture, expectCanvas, launchBrowser,
    onPicture, openPage, readCanvas, settle,
} from './harness.mjs';
import { press } from './input.mjs';
import { decodePng } from './png.mjs';

let session;
before(async () => { session = await launchBrowser(); });
after(() => session?.close());

// A window with something in both pictures: a press at (88, 88) and a run.
async function drawnPage(options) {
    const page = await openPage(session, options);
    await press(page, 'mouse-left', onPicture(Pic1Origin, 88, 88));
    await page.mouse.click(ButtonCentre.x, ButtonCentre.y);
    await expectCanvas(page, 'Pic2', desktopPicture('julia-88-88.rgba'), 'Pic2');
    return page;
}

const colourAt = (rgba, width, x, y) => rgba.readUInt32BE((y * width + x) * 4);

describe('pictures on screens of any density', () => {
    for (const ratio of [1, 2, 3]) {
        it(`shows every picture pixel as an exact ${ratio} x ${ratio} block at a device-pixel ratio of ${ratio}`, async () => {
            const page = await drawnPage({ deviceScaleFactor: ratio });
            const shot = decodePng(await page.screenshot());
            assert.deepEqual([shot.width, shot.height], [WindowSize.width * ratio, WindowSize.height * ratio]);
            for (const [id, origin] of [['Pic1', Pic1Origin], ['Pic2', Pic2Origin]]) {
                const picture = await readCanvas(page, id);
                let wrong = 0, first = '';
                for (let y = 0; y < PictureSize; ++y) {
                    for (let x = 0; x < PictureSize; ++x) {
                        const colour = colourAt(picture, PictureSize, x, y);
                        for (let dy = 0; dy < ratio; ++dy) {
                            for (let dx = 0; dx < ratio; ++dx) {
                                const sx = (origin.x + x) * ratio + dx, sy = (origin.y + y) * ratio + dy;
                                if (colourAt(shot.rgba, shot.width, sx, sy) !== colour) {
                                    first ||= `pixel (${x}, ${y}) at screen (${sx}, ${sy})`;
                                    ++wrong;
                                }
                            }
                        }
                    }
                }
                assert.equal(wrong, 0, `${id}: ${wrong} screen pixels differ from their picture pixel, first ${first}`);
            }
        });
    }

    for (const ratio of [1.25, 1.5, 1.75]) {
        it(`blurs nothing at a device-pixel ratio of ${ratio}`, async () => {
            const page = await drawnPage({ deviceScaleFactor: ratio });
            const shot = decodePng(await page.screenshot());
            for (const [id, origin] of [['Pic1', Pic1Origin], ['Pic2', Pic2Origin]]) {
                const picture = await readCanvas(page, id);
                // Every screen pixel inside the picture shows the colour of a
                // picture pixel it covers; a blend of two would be none of them.
                let blended = 0, first = '';
                const pixel = v => Math.floor(v);
                for (let sy = Math.ceil(origin.y * ratio); sy < Math.floor((origin.y + PictureSize) * ratio); ++sy) {
                    for (let sx = Math.ceil(origin.x * ratio); sx < Math.floor((origin.x + PictureSize) * ratio); ++sx) {
                        const shown = colourAt(shot.rgba, shot.width, sx, sy);
                        const covered = [];
                        for (const fx of [sx, sx + 0.999])
                            for (const fy of [sy, sy + 0.999])
                                covered.push([pixel(fx / ratio - origin.x), pixel(fy / ratio - origin.y)]);
                        if (!covered.some(([x, y]) => x >= 0 && y >= 0 && x < PictureSize && y < PictureSize
                            && colourAt(picture, PictureSize, x, y) === shown)) {
                            first ||= `screen (${sx}, ${sy})`;
                            ++blended;
                        }
                    }
                }
                assert.equal(blended, 0, `${id}: ${blended} screen pixels show no colour of their picture pixels, first ${first}`);
            }
        });
    }
});

describe('screens narrower than the window', () => {
    const screens = [
        { name: 'half as wide', viewport: { width: 286, height: 400 } },
        { name: 'a phone', viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    ];
    for (const { name, ...options } of screens) {
        it(`scales the whole window down to ${name}, and a press still names the pixel under it`, async () => {
            const page = await openPage(session, options);
            const fit = options.viewport.width / WindowSize.width;
            const layout = await page.evaluate(() => {
                const box = id => {
                    const b = document.getElementById(id).getBoundingClientRect();
                    return [b.left, b.top, b.width, b.height];
                };
                const root = document.documentElement;
                return { form: box('Form1'), pic1: box('Pic1'), overflow: root.scrollWidth - root.clientWidth };
            });
            const near = (actual, expected) => actual.every((v, i) => Math.abs(v - expected[i]) < 1e-3);
            assert.ok(near(layout.form, [0, 0, 572 * fit, 334 * fit]), `the window at ${layout.form}`);
            assert.ok(near(layout.pic1, [2 * fit, 2 * fit, 220 * fit, 220 * fit]), `Pic1 at ${layout.pic1}`);
            assert.equal(layout.overflow, 0);

            // Just inside either side of a pixel's block, and its middle.
            const how = options.hasTouch ? 'touch' : 'mouse-left';
            const at = (x, y, within) => ({ x: (2 + x + within) * fit, y: (2 + y + within) * fit });
            const texts = [
                [0, 0, 'Cx= -2.000000\n\nCy= 2.000000 '],
                [219, 219, 'Cx= 1.981818\n\nCy= -1.981818'],
                [100, 100, 'Cx= -0.181818\n\nCy= 0.181818 '],
                [165, 55, 'Cx= 1.000000\n\nCy= 1.000000 '],
            ];
            for (const [x, y, text] of texts) {
                for (const within of [0.02, 0.5, 0.98]) {
                    await press(page, how, at(x, y, within));
                    await settle(page);
                    assert.equal(await page.textContent('#LblCxCy'), text, `(${x}, ${y}) pressed at ${within}`);
                }
            }
            await press(page, how, { x: ButtonCentre.x * fit, y: ButtonCentre.y * fit });
            await expectCanvas(page, 'Pic2', desktopPicture('julia-165-55.rgba'), 'Pic2');
        });
    }

    it('lets a finger drag on the catalogue without scrolling or zooming, and elsewhere scroll as usual', async () => {
        // A screen lower than the window, so that the page can scroll.
        const page = await openPage(session, { viewport: { width: 572, height: 200 }, isMobile: true, hasTouch: true });
        const cdp = await page.context().newCDPSession(page);
        const drag = async (x, from, to) => {
            await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y: from }] });
            for (let step = 1; step <= 10; ++step)
                await cdp.send('Input.dispatchTouchEvent',
                    { type: 'touchMove', touchPoints: [{ x, y: from + (to - from) * step / 10 }] });
            await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
            await settle(page);
        };
        const view = () => page.evaluate(() => [scrollY, visualViewport.scale]);
        assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('Pic1')).touchAction), 'none');
        await drag(110, 150, 20);
        assert.deepEqual(await view(), [0, 1]);
        assert.equal(await page.textContent('#LblCxCy'), 'Cx= -0.036364\n\nCy= -0.690909');
        // On Pic2 the same finger scrolls the page.
        await drag(350, 150, 20);
        await page.waitForFunction(() => scrollY > 0);
    });
});
