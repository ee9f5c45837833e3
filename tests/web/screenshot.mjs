// The README's picture of the page: node tests/web/screenshot.mjs SITE OUT.png
// serves SITE on the loopback, presses (88, 88) on the catalogue, then the
// button, and saves the window as headless Chromium shows it.
import { chromium } from 'playwright-core';

import { startServer } from './server.mjs';

const [site, out] = process.argv.slice(2);
const server = await startServer(site);
const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    chromiumSandbox: process.getuid() !== 0,
    args: ['--headless=new', '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--no-first-run', '--disable-gpu', '--proxy-server=http://127.0.0.1:9'],
});
try {
    const page = await browser.newPage({ viewport: { width: 572, height: 334 } });
    await page.goto(server.address);
    await page.waitForFunction(() =>
        document.getElementById('Pic1').getContext('2d').getImageData(0, 0, 1, 1).data[3] === 255);
    await page.mouse.click(2 + 88.5, 2 + 88.5);
    await page.mouse.click(480 + 44, 36);
    await page.mouse.move(300, 300); // off the button, which would show pressed
    await page.waitForFunction(() => document.title.startsWith('Cataloga'));
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await page.screenshot({ path: out });
    console.log(`${out}: the page at ${server.address}`);
} finally {
    await browser.close();
    await server.close();
}
