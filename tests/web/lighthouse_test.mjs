// The web's own audit of the page (Lighthouse, in Debian's Chromium), on a
// phone and on a desktop: no failing audit in accessibility, best practices
// and SEO, and a performance score of 0.95 at least. Left out: the server's
// compression and cache headers, which are the host's business and not the
// site's; and the legible-text audit, which reads computed font sizes before
// any scale transform: a test of its own below measures the phone layout's
// texts as they show.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

import { launchBrowser, openPage } from './harness.mjs';

const LeftOut = {
    'uses-text-compression': 'the server\'s compression is the host\'s',
    'uses-long-cache-ttl': 'the server\'s cache headers are the host\'s',
    'font-size': 'read before the phone layout\'s scale; measured as shown below',
};
const Categories = ['performance', 'accessibility', 'best-practices', 'seo'];

let session;
before(async () => { session = await launchBrowser(); });
after(() => session?.close());

describe('the web\'s own audit', () => {
    for (const device of ['phone', 'desktop']) {
        it(`finds nothing failing on a ${device}, and a performance of 0.95 at least`, async t => {
            const home = join(process.env.JULIA_CATALOGUE_BROWSER_HOME, 'lighthouse');
            mkdirSync(home, { recursive: true });
            const profile = mkdtempSync(join(home, 'profile-'));
            const flags = ['--headless=new', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--proxy-server=http://127.0.0.1:9',
                // Chromium's sandbox needs user namespaces, which it refuses as root.
                ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
            const chrome = await chromeLauncher.launch({
                chromePath: process.env.JULIA_CATALOGUE_CHROMIUM, chromeFlags: flags, userDataDir: profile,
            });
            try {
                const settings = { onlyCategories: Categories, skipAudits: Object.keys(LeftOut), output: 'json',
                    logLevel: 'error', port: chrome.port };
                const result = await lighthouse(session.server.address, settings,
                    device === 'desktop' ? desktopConfig : undefined);
                const { categories, audits } = result.lhr;
                t.diagnostic(`scores: ${Categories.map(c => `${c} ${categories[c].score}`).join(', ')}`);
                t.diagnostic(`left out: ${JSON.stringify(LeftOut)}`);
                const failing = [];
                for (const category of ['accessibility', 'best-practices', 'seo']) {
                    for (const { id } of categories[category].auditRefs) {
                        const audit = audits[id];
                        if (audit && audit.score !== null && audit.score < 1
                            && !['notApplicable', 'manual', 'informative'].includes(audit.scoreDisplayMode))
                            failing.push(`${category}: ${id} (${audit.title})`);
                    }
                }
                assert.deepEqual(failing, []);
                assert.ok(categories.performance.score >= 0.95, `performance ${categories.performance.score}`);
            } finally {
                await chrome.kill();
                rmSync(profile, { recursive: true, force: true });
            }
        });
    }

    it('shows every text of the phone layout 12 CSS pixels high at least, once scaled', async () => {
        for (const deviceScaleFactor of [1.75, 2, 2.625, 3]) {
            const page = await openPage(session, { viewport: { width: 360, height: 740 }, deviceScaleFactor,
                isMobile: true, hasTouch: true });
            assert.equal(await page.evaluate(() => document.documentElement.classList.contains('column')), true);
            // Each text's font size times the scale it shows at: its box on
            // the screen over its box as laid out (the controls' boxes are
            // border boxes, which the computed height gives).
            const shown = await page.evaluate(() => Object.fromEntries(
                ['CmdJulia', 'LblCxCy', 'Label1', 'Label2', 'lblsito'].map(id => {
                    const element = document.getElementById(id);
                    const scale = element.getBoundingClientRect().height / parseFloat(getComputedStyle(element).height);
                    return [id, parseFloat(getComputedStyle(element).fontSize) * scale];
                })));
            for (const [id, pixels] of Object.entries(shown))
                assert.ok(pixels >= 12, `at a ratio of ${deviceScaleFactor}, ${id} shows ${pixels} CSS pixels high`);
            await page.context().close();
        }
    });
});
