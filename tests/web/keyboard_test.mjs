// The page without a mouse, as the desktop window: Tab walks the catalogue,
// the Julia picture, the button and the link (and on to the browser, as on
// any page), a dotted mark shows where the
// focus is once the keyboard has moved it; and Label1 broken into the
// desktop's lines.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { launchBrowser, openPage, settle } from './harness.mjs';

let session;
before(async () => { session = await launchBrowser(); });
after(() => session?.close());

const focused = page => page.evaluate(() => document.activeElement?.id ?? null);

// The outline drawn round an element, as its style gives it.
const outline = (page, id) => page.evaluate(elementId => {
    const style = getComputedStyle(document.getElementById(elementId));
    return style.outlineStyle === 'none' ? 'none' : `${style.outlineStyle} ${style.outlineWidth} ${style.outlineOffset}`;
}, id);

describe('the keyboard', () => {
    it('walks the stops in the desktop window order, round and back', async () => {
        const page = await openPage(session);
        const walk = [];
        for (let i = 0; i < 4; ++i) {
            await page.keyboard.press('Tab');
            walk.push(await focused(page));
        }
        assert.deepEqual(walk, ['Pic1', 'Pic2', 'CmdJulia', 'lblsito']);
        for (const stop of ['CmdJulia', 'Pic2', 'Pic1']) {
            await page.keyboard.press('Shift+Tab');
            assert.equal(await focused(page), stop);
        }
        await page.context().close();
    });

    it('marks the focus with dots once the keyboard has moved it, not after a click', async () => {
        const page = await openPage(session);
        await page.click('#CmdJulia');
        await settle(page);
        assert.equal(await outline(page, 'Pic1Area'), 'none');
        await page.keyboard.press('Shift+Tab'); // from the button back to Julia's picture
        await page.keyboard.press('Shift+Tab');
        assert.equal(await focused(page), 'Pic1');
        assert.equal(await outline(page, 'Pic1Area'), 'dotted 1px -1px');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        assert.equal(await focused(page), 'lblsito');
        assert.equal(await outline(page, 'lblsito'), 'dotted 1px 1px');
        assert.equal(await outline(page, 'Pic1Area'), 'none');
        await page.context().close();
    });

    it('moves no page when an arrow key moves the point', async () => {
        const page = await openPage(session, { viewport: { width: 300, height: 200 } });
        await page.keyboard.press('Tab');
        for (const key of ['ArrowDown', 'ArrowRight', 'Shift+ArrowDown', 'Shift+ArrowRight'])
            await page.keyboard.press(key);
        assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0]);
        await page.context().close();
    });
});

describe('Label1', () => {
    it('breaks the paragraph into the desktop lines, measured in the face it shows', async () => {
        const page = await openPage(session);
        const lines = (await page.textContent('#Label1')).split('\n');
        const words = lines.map(line => line.split(' ')[0]);
        const face = await page.evaluate(() => getComputedStyle(document.getElementById('Label1')).font);
        // With DejaVu Sans Bold, as the desktop window draws it here.
        assert.match(face, /^700 10px/);
        assert.deepEqual(words, ["L'insieme", 'contorno', 'sconnessi.', 'bottone', 'troppo']);
        assert.equal(lines.join(' ').length, 399);
        await page.context().close();
    });
});
