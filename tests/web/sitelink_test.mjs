// The site link: its look under the mouse, and the page a click opens.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { launchBrowser, openPage, pageAddress, settle, siteAddress } from './harness.mjs';

let session;
before(async () => { session = await launchBrowser(); });
after(() => session?.close());

const look = async page => {
    await settle(page);
    return page.evaluate(() => {
        const style = getComputedStyle(document.getElementById('lblsito'));
        return `${style.color} ${style.fontWeight}`;
    });
};
const Resting = 'rgb(0, 0, 255) 400';
const Highlighted = 'rgb(255, 0, 0) 700';
const OnLink = { x: 250, y: 320 };

describe('the site link', () => {
    it('lights up over itself and rests again over the bare window, nowhere else', async () => {
        const page = await openPage(session, { viewport: { width: 800, height: 500 } });
        assert.equal(await look(page), Resting);
        // Where the pointer goes, and the look it leaves.
        const path = [
            [OnLink, Highlighted],
            [{ x: 380, y: 325 }, Highlighted],
            [{ x: 100, y: 320 }, Highlighted], // Label2
            [{ x: 350, y: 100 }, Highlighted], // Pic2
            [{ x: 520, y: 200 }, Highlighted], // LblCxCy
            [{ x: 520, y: 30 }, Highlighted], // the button
            [{ x: 530, y: 120 }, Resting], // bare window between button and label
            [OnLink, Highlighted],
            [{ x: 100, y: 231 }, Resting], // Line2 takes no input: the window has the move
            [OnLink, Highlighted],
            [{ x: 700, y: 450 }, Resting], // the grey beyond the window
            [OnLink, Highlighted],
            [{ x: 100, y: 100 }, Highlighted], // Pic1
        ];
        for (const [{ x, y }, expected] of path) {
            await page.mouse.move(x, y);
            assert.equal(await look(page), expected, `at (${x}, ${y})`);
        }
        const text = await page.evaluate(() => {
            const link = document.getElementById('lblsito');
            return [link.textContent, link.getBoundingClientRect().width];
        });
        assert.deepEqual(text, [siteAddress, 209]);
    });

    it('opens the page address in a new tab, without an opener, at every click', async () => {
        const page = await openPage(session);
        const context = page.context();
        // The site is not fetched: the tests answer for it.
        const asked = [];
        await context.route(url => !url.href.startsWith(session.server.address), route => {
            asked.push(route.request().url());
            return route.fulfill({ status: 200, contentType: 'text/html', body: '<title>sito</title>' });
        });
        const attributes = await page.evaluate(() => {
            const link = document.getElementById('lblsito');
            return [link.getAttribute('href'), link.target, link.relList.contains('noopener')];
        });
        assert.deepEqual(attributes, [pageAddress, '_blank', true]);

        for (let click = 1; click <= 2; ++click) {
            const [tab] = await Promise.all([context.waitForEvent('page'), page.click('#lblsito')]);
            await tab.waitForLoadState();
            assert.equal(tab.url(), pageAddress);
            assert.equal(await tab.evaluate(() => window.opener), null);
            await tab.close();
            assert.equal(asked.filter(address => address === pageAddress).length, click);
        }
        assert.equal(page.url(), session.server.address);
        assert.equal(await look(page), Highlighted);
    });

    // The link has no double-click action: in a run of quick presses, each
    // second press of a pair is a double click's and asks for nothing, and
    // the press after a double click starts a new click, as on the desktop
    // (click, double click, click, ...).
    it('asks again at the third press of a triple click, and once for each pair of quick presses', async () => {
        for (const [presses, pages] of [[1, 1], [2, 1], [3, 2], [4, 2], [5, 3]]) {
            const page = await openPage(session);
            const asked = [];
            await page.context().route(url => !url.href.startsWith(session.server.address), route => {
                asked.push(route.request().url());
                return route.fulfill({ status: 200, contentType: 'text/html', body: '<title>sito</title>' });
            });
            await page.click('#lblsito', { clickCount: presses });
            // Each request opens a tab; none more comes once a moment has passed.
            const end = Date.now() + 5000;
            while (asked.length < pages && Date.now() < end)
                await settle(page);
            await page.waitForTimeout(300);
            assert.deepEqual(asked, Array(pages).fill(pageAddress), `${presses} quick presses`);
            await page.context().close();
        }
    });
});
