// Debian's Firefox ESR, driven over WebDriver BiDi by puppeteer-core, behind
// the few calls of Playwright's page that the suites run in both engines use.
// Firefox takes a pointer's position in whole CSS pixels: a position is
// floored to the pixel whose top-left corner it lies in, so that a press in
// a picture pixel's middle stays on that pixel.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

// Every address but this machine's goes to a closed port on the loopback;
// the browser's own traffic (updates, telemetry, suggestions) stays off.
const prefs = language => ({
    'network.proxy.type': 1,
    'network.proxy.http': '127.0.0.1',
    'network.proxy.http_port': 9,
    'network.proxy.ssl': '127.0.0.1',
    'network.proxy.ssl_port': 9,
    'network.proxy.no_proxies_on': '127.0.0.1',
    'network.proxy.allow_hijacking_localhost': false,
    'intl.accept_languages': language,
    'intl.locale.requested': language,
    'app.update.enabled': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.enabled': false,
    // the service worker on this machine's http address
    'dom.serviceWorkers.enabled': true,
    'dom.serviceWorkers.testing.enabled': true,
});

// Firefox with a fresh profile of its own under `home` (the suite's folder
// in the build tree). Root needs no sandbox flag for Firefox.
export async function launchFirefox(executablePath, home, language = 'en-US') {
    mkdirSync(home, { recursive: true });
    const profile = mkdtempSync(join(home, 'profile-'));
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath,
        headless: true,
        userDataDir: profile,
        extraPrefsFirefox: prefs(language),
    });
    // The profile goes with the browser.
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

const namedButtons = { left: 'left', right: 'right', middle: 'middle', other: 'back' };

// Key names as Playwright writes them, with modifiers joined by "+".
function keys(combination) {
    const parts = combination.split('+');
    const key = parts.pop() || '+';
    return { modifiers: parts, key: key === 'Space' ? ' ' : key };
}

class Frame {
    constructor(target) {
        this.target = target;
    }

    evaluate(fn, arg) {
        return this.target.evaluate(fn, arg);
    }

    async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
        await this.target.waitForFunction(fn, { timeout, polling: 'raf' }, arg);
    }

    async waitForSelector(selector, { state = 'attached', timeout = 30000 } = {}) {
        const handle = await this.target.waitForSelector(selector, { visible: state === 'visible', timeout });
        return handle && new Handle(handle);
    }

    isVisible(selector) {
        return this.target.evaluate(s => {
            const element = document.querySelector(s);
            return !!element && element.checkVisibility() && element.getClientRects().length > 0;
        }, selector);
    }

    innerText(selector) {
        return this.target.evaluate(s => document.querySelector(s).innerText, selector);
    }

    textContent(selector) {
        return this.target.evaluate(s => document.querySelector(s).textContent, selector);
    }

    getAttribute(selector, name) {
        return this.target.evaluate(([s, n]) => document.querySelector(s).getAttribute(n), [selector, name]);
    }

    title() {
        return this.target.evaluate(() => document.title);
    }
}

class Handle {
    constructor(handle) {
        this.handle = handle;
    }

    async contentFrame() {
        return new Frame(await this.handle.contentFrame());
    }
}

export class FirefoxPage extends Frame {
    constructor(context, page) {
        super(page);
        this.firefoxContext = context;
        this.page = page;
        this.errors = [];
        page.on('pageerror', error => this.errors.push(error));
        const floor = (x, y) => [Math.floor(x), Math.floor(y)];
        this.mouse = {
            move: (x, y) => page.mouse.move(...floor(x, y)),
            down: ({ button = 'left' } = {}) => page.mouse.down({ button: buttonOf(button) }),
            up: ({ button = 'left' } = {}) => page.mouse.up({ button: buttonOf(button) }),
            click: (x, y, options = {}) => page.mouse.click(...floor(x, y), options),
        };
        this.keyboard = {
            press: async combination => {
                const { modifiers, key } = keys(combination);
                for (const modifier of modifiers)
                    await page.keyboard.down(modifier);
                await page.keyboard.press(key);
                for (const modifier of modifiers.reverse())
                    await page.keyboard.up(modifier);
            },
            down: combination => page.keyboard.down(keys(combination).key),
            up: combination => page.keyboard.up(keys(combination).key),
        };
    }

    // Up to the page's load event; with { waitUntil: 'commit' } only started,
    // for a page whose files the server holds back.
    goto(address, { waitUntil = 'load' } = {}) {
        const going = this.page.goto(address, { waitUntil: 'load' }).catch(error => {
            // A navigation the page's service worker answers may end
            // before its load event is reported; the tests wait for
            // what they need.
            if (waitUntil === 'load' && !/aborted|interrupted|NS_BINDING_ABORTED/i.test(String(error.message)))
                throw error;
        });
        return waitUntil === 'commit' ? new Promise(resolve => setTimeout(resolve, 200)) : going;
    }

    reload() {
        return this.page.reload({ waitUntil: 'load' });
    }

    async click(selector, { clickCount = 1 } = {}) {
        await this.page.click(selector, { count: clickCount });
    }

    dblclick(selector) {
        return this.click(selector, { clickCount: 2 });
    }

    screenshot() {
        return this.page.screenshot({ type: 'png' }).then(bytes => Buffer.from(bytes));
    }

    context() {
        return { close: () => this.firefoxContext.close() };
    }
}

function buttonOf(name) {
    const button = namedButtons[name];
    if (!button)
        throw new Error(`no such mouse button: ${name}`);
    return button;
}

// A new context of the browser's own (its storage and service workers
// apart from every other), with a page of the given CSS size, the scripts of
// `initScripts` ([function, argument] pairs) run before the page's own in
// every document.
export async function firefoxPage(browser, { viewport, initScripts = [] }) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    for (const [script, argument] of initScripts)
        await page.evaluateOnNewDocument(script, argument);
    return new FirefoxPage(context, page);
}
