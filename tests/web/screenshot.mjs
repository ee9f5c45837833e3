// The README's pictures of the page:
//     node tests/web/screenshot.mjs SITE OUT.png          the window
//     node tests/web/screenshot.mjs SITE OUT.png phone    a phone's screen
// serves SITE on the loopback, presses (88, 88) on the catalogue, then the
// button, and saves what headless Chromium shows: the window at its size, or
// the whole page on a phone's portrait screen of 360 x 740 CSS pixels at a
// device-pixel ratio of 3.
import { chromium } from 'playwright-core';

import { startServer } from './server.mjs';

const [site, out, kind = 'window'] = process.argv.slice(2);
const phone = kind === 'phone';
const server = await startServer(site);
const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    chromiumSandbox: process.getuid() !== 0,
    args: ['--headless=new', '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--no-first-run', '--disable-gpu', '--proxy-server=http://127.0.0.1:9'],
});
try {
    const page = await browser.newPage(phone
        ? { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }
        : { viewport: { width: 572, height: 334 } });
    await page.goto(server.address);
    await page.waitForSelector('#Form1', { state: 'visible' });
    await page.waitForFunction(() =>
        document.getElementById('Pic1').getContext('2d').getImageData(0, 0, 1, 1).data[3] === 255);
    // The middle of the catalogue's pixel (88, 88), and of the button.
    const centre = (id, x, y) => page.evaluate(([element, px, py]) => {
        const box = document.getElementById(element).getBoundingClientRect();
        return px === null ? { x: box.left + box.width / 2, y: box.top + box.height / 2 }
            : { x: box.left + (px + 0.5) * box.width / 220, y: box.top + (py + 0.5) * box.height / 220 };
    }, [id, x, y]);
    const tap = async at => (phone ? page.touchscreen.tap(at.x, at.y) : page.mouse.click(at.x, at.y));
    await tap(await centre('Pic1', 88, 88));
    await tap(await centre('CmdJulia', null, null));
    if (!phone)
        await page.mouse.move(300, 300); // off the button, which would show pressed
    await page.waitForFunction(() => document.title.startsWith('Cataloga')
        && document.getElementById('Pic2').getContext('2d').getImageData(110, 110, 1, 1).data[0] !== 0);
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await page.screenshot({ path: out, fullPage: phone });
    console.log(`${out}: the page at ${server.address}${phone ? ' on a phone' : ''}`);
} finally {
    await browser.close();
    await server.close();
}
