// Input that piles up while the page is busy is handled in its order, each
// event to its end: the last press and the last run decide what shows.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
    ButtonCentre, Pic1Origin, busyCaption, desktopPicture, expectCanvas, launchBrowser, onPicture, openPage,
    presses, restingCaption, settle, takeCalls,
} from './harness.mjs';

let session;
before(async () => { session = await launchBrowser(); });
after(() => session?.close());

describe('input piling up', () => {
    it('many presses and clicks sent at once end with the picture of the last point', async () => {
        const page = await openPage(session, { record: true });
        await takeCalls(page);
        const cdp = await page.context().newCDPSession(page);
        const click = ({ x, y }) => ['mousePressed', 'mouseReleased'].map(type =>
            cdp.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 }));
        // Every press of the table, then (165, 55) once more, last.
        const table = presses().filter(row => row.x !== undefined);
        const points = [...table, table.find(row => row.x === 165 && row.y === 55)];

        // The page is held busy while everything is sent, without waiting.
        const busy = page.evaluate(() => {
            const end = performance.now() + 300;
            while (performance.now() < end)
                ;
        });
        const sent = points.flatMap(({ x, y }) => [...click(onPicture(Pic1Origin, x, y)), ...click(ButtonCentre)]);
        await Promise.all([busy, ...sent]);

        const last = points.at(-1);
        await expectCanvas(page, 'Pic2', desktopPicture(last.name), `Pic2 after the last run, (${last.x}, ${last.y})`);
        await settle(page);
        assert.equal(await page.textContent('#LblCxCy'), 'Cx= 1.000000\n\nCy= 1.000000 ');
        const captions = (await takeCalls(page)).filter(call => call.caption).map(call => call.caption);
        assert.deepEqual(captions, points.flatMap(() => [busyCaption, restingCaption]));
        assert.equal(await page.title(), restingCaption);
        assert.deepEqual(page.errors, []);
    });
});
