// Screens of other densities and sizes: picture pixels as sharp blocks, the
// window scaled down to narrow landscape screens and laid out in one column
// on narrow portrait ones, with presses still on their pixel, and a finger's
// drag on the catalogue that neither scrolls nor zooms.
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

// Where the label of a press reads Cx and Cy: a pixel's texts.
const PixelTexts = [
    [0, 0, 'Cx= -2.000000\n\nCy= 2.000000 '],
    [219, 219, 'Cx= 1.981818\n\nCy= -1.981818'],
    [100, 100, 'Cx= -0.181818\n\nCy= 0.181818 '],
    [165, 55, 'Cx= 1.000000\n\nCy= 1.000000 '],
];

// Presses just inside either side of each pixel's block and in its middle,
// at page positions `at(x, y, within)`, and the label they leave.
async function assertPressesNamePixels(page, how, at) {
    for (const [x, y, text] of PixelTexts) {
        for (const within of [0.02, 0.5, 0.98]) {
            await press(page, how, at(x, y, within));
            await settle(page);
            assert.equal(await page.textContent('#LblCxCy'), text, `(${x}, ${y}) pressed at ${within}`);
        }
    }
}

const boxes = (page, ids) => page.evaluate(list => Object.fromEntries(list.map(id => {
    const b = document.getElementById(id).getBoundingClientRect();
    return [id, { left: b.left + scrollX, top: b.top + scrollY, width: b.width, height: b.height }];
})), ids);

describe('screens narrower than the window', () => {
    // Wider than tall: the whole window, scaled down to the width.
    const landscapes = [
        { name: 'a narrow landscape screen', viewport: { width: 500, height: 300 } },
        { name: 'a small phone on its side', viewport: { width: 480, height: 320 }, deviceScaleFactor: 2,
            isMobile: true, hasTouch: true },
    ];
    for (const { name, ...options } of landscapes) {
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

            const how = options.hasTouch ? 'touch' : 'mouse-left';
            await assertPressesNamePixels(page, how, (x, y, within) => ({ x: (2 + x + within) * fit, y: (2 + y + within) * fit }));
            await press(page, how, { x: ButtonCentre.x * fit, y: ButtonCentre.y * fit });
            await expectCanvas(page, 'Pic2', desktopPicture('julia-165-55.rgba'), 'Pic2');
        });
    }

    // Taller than wide: the controls in one column, each picture pixel a
    // whole block of `block` device pixels, as many as the width allows
    // beside margins of 8 CSS pixels and the areas' edges.
    const portraits = [
        { name: 'a phone', viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
            block: 4 },
        { name: 'a screen half as wide', viewport: { width: 286, height: 400 }, block: 1 },
        { name: 'a tablet upright', viewport: { width: 540, height: 960 }, deviceScaleFactor: 2, isMobile: true,
            hasTouch: true, block: 4 },
        { name: 'a wider phone of ratio 2', viewport: { width: 412, height: 915 }, deviceScaleFactor: 2,
            isMobile: true, hasTouch: true, block: 3 },
        { name: 'a phone of ratio 2.625', viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625,
            isMobile: true, hasTouch: true, block: 4 },
        { name: 'a phone of ratio 3.5', viewport: { width: 384, height: 854 }, deviceScaleFactor: 3.5,
            isMobile: true, hasTouch: true, block: 5 },
    ];
    for (const { name, block, ...options } of portraits) {
        const ratio = options.deviceScaleFactor ?? 1;
        const side = block * PictureSize / ratio;
        it(`lays the controls out in one column on ${name}, each picture pixel ${block} x ${block} device pixels`, async () => {
            const page = await openPage(session, options);
            const how = options.hasTouch ? 'touch' : 'mouse-left';
            const ids = ['Form1', 'Pic1', 'CmdJulia', 'LblCxCy', 'Pic2', 'Label1', 'Label2', 'lblsito'];
            const layout = await boxes(page, ids);
            const width = options.viewport.width;
            for (const id of ['Pic1', 'Pic2']) {
                assert.ok(Math.abs(layout[id].width - side) < 0.02 && Math.abs(layout[id].height - side) < 0.02,
                    `${id} is ${layout[id].width} x ${layout[id].height}, not ${side}`);
            }
            // One column, top to bottom, within the screen's width.
            const order = ['Pic1', 'CmdJulia', 'Pic2', 'Label1', 'Label2', 'lblsito'];
            for (let i = 1; i < order.length; ++i) {
                const [above, below] = [layout[order[i - 1]], layout[order[i]]];
                assert.ok(below.top >= above.top + above.height - 0.01, `${order[i]} lies below ${order[i - 1]}`);
            }
            assert.ok(Math.abs(layout.LblCxCy.top - layout.CmdJulia.top) < 0.01, 'the label beside the button');
            for (const id of ids)
                assert.ok(layout[id].left >= 0 && layout[id].left + layout[id].width <= width + 0.01, `${id} within the width`);
            assert.equal(await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth), 0);
            // Targets for a finger.
            for (const id of ['CmdJulia', 'lblsito'])
                assert.ok(layout[id].width >= 44 && layout[id].height >= 44, `${id} is ${layout[id].width} x ${layout[id].height}`);

            const pic1 = layout.Pic1;
            await assertPressesNamePixels(page, how, (x, y, within) => ({
                x: pic1.left + (x + within) * side / PictureSize, y: pic1.top + (y + within) * side / PictureSize }));
            const button = layout.CmdJulia;
            await press(page, how, { x: button.left + button.width / 2, y: button.top + button.height / 2 });
            await expectCanvas(page, 'Pic2', desktopPicture('julia-165-55.rgba'), 'Pic2');

            // On the screen: every picture pixel a whole block, both pictures.
            await page.mouse.move(0, 0);
            await settle(page);
            const shot = decodePng(await page.screenshot({ fullPage: true }));
            for (const id of ['Pic1', 'Pic2']) {
                const picture = await readCanvas(page, id);
                // The canvas's corner on a whole device pixel, and from there
                // every picture pixel a whole block.
                const [left, top] = [layout[id].left * ratio, layout[id].top * ratio];
                assert.ok(Math.abs(left - Math.round(left)) < 0.01 && Math.abs(top - Math.round(top)) < 0.01,
                    `${id}'s corner at device pixel (${left}, ${top})`);
                let wrong = 0, first = '';
                for (let y = 0; y < PictureSize; ++y) {
                    for (let x = 0; x < PictureSize; ++x) {
                        const colour = colourAt(picture, PictureSize, x, y);
                        for (let dy = 0; dy < block; ++dy) {
                            for (let dx = 0; dx < block; ++dx) {
                                const sx = Math.round(left) + x * block + dx, sy = Math.round(top) + y * block + dy;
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

    it('follows a phone turned on its side and back: the window as it is, then the column again', async () => {
        const portrait = { width: 360, height: 740 };
        const page = await openPage(session, { viewport: portrait, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
        const pic1 = async () => (await boxes(page, ['Pic1'])).Pic1;
        await page.setViewportSize({ width: 740, height: 360 });
        await settle(page);
        assert.deepEqual(await pic1(), { left: 2, top: 2, width: 220, height: 220 });
        await page.setViewportSize(portrait);
        await settle(page);
        const box = await pic1();
        assert.ok(Math.abs(box.width - 880 / 3) < 0.02, `Pic1 ${box.width} wide`);
        assert.ok(Math.abs(box.left * 3 - Math.round(box.left * 3)) < 0.01, `Pic1 at ${box.left}`);
        assert.equal(await page.evaluate(() => scrollY), 0);
        await press(page, 'touch', { x: box.left + 165.5 * 4 / 3, y: box.top + 55.5 * 4 / 3 });
        await settle(page);
        assert.equal(await page.textContent('#LblCxCy'), 'Cx= 1.000000\n\nCy= 1.000000 ');
    });

    it('keeps the window\'s texts, faces and colours in the column', async () => {
        const looks = async options => {
            const page = await openPage(session, options);
            const result = await page.evaluate(() => Object.fromEntries(
                ['CmdJulia', 'LblCxCy', 'Label1', 'Label2', 'lblsito', 'Line2', 'Pic1', 'Pic2'].map(id => {
                    const element = document.getElementById(id);
                    const style = getComputedStyle(element);
                    return [id, [element.textContent, style.fontFamily, style.fontSize, style.fontWeight,
                        style.fontStyle, style.color, style.backgroundColor, style.backgroundImage]];
                })));
            await page.context().close();
            return result;
        };
        const desktop = await looks({});
        const phone = await looks({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
        assert.deepEqual(phone, desktop);
    });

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
