// Presses, drags and releases the way each kind of pointer makes them, at
// page positions in CSS pixels. A finger and a pen go through the DevTools
// protocol, which gives them their own pointer type.
const mouseButtons = { 'mouse-left': 'left', 'mouse-right': 'right', 'mouse-middle': 'middle' };
const heldBits = { left: 1, right: 2, middle: 4 };

export async function pointer(page, how) {
    if (how in mouseButtons) {
        const button = mouseButtons[how];
        return {
            down: async ({ x, y }) => { await page.mouse.move(x, y); await page.mouse.down({ button }); },
            move: ({ x, y }) => page.mouse.move(x, y),
            up: async ({ x, y }) => { await page.mouse.move(x, y); await page.mouse.up({ button }); },
        };
    }
    if (page.browser?.driver) {
        // WebKit: a pen through WebDriver's actions, which name its kind.
        if (how !== 'pen')
            throw new Error(`no ${how} in WebKit`);
        const pen = (type, { x, y }) => page.pointer('pen', [
            { type: 'pointerMove', x: Math.floor(x), y: Math.floor(y), origin: 'viewport' },
            ...(type ? [{ type, button: 0 }] : [])]);
        return {
            down: at => pen('pointerDown', at),
            move: at => pen(null, at),
            up: at => pen('pointerUp', at),
        };
    }
    const cdp = await page.context().newCDPSession(page);
    if (how === 'touch') {
        const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
        let last = null;
        return {
            down: at => touch('touchStart', [last = at]),
            move: at => touch('touchMove', [last = at]),
            // A finger leaves where it last was.
            up: async at => { if (at.x !== last.x || at.y !== last.y) await touch('touchMove', [at]); await touch('touchEnd', []); },
        };
    }
    if (how === 'pen') {
        const pen = (type, { x, y }, buttons) => cdp.send('Input.dispatchMouseEvent', {
            type, x, y, button: type === 'mouseMoved' ? 'none' : 'left', buttons, clickCount: 1, pointerType: 'pen',
        });
        return {
            down: at => pen('mousePressed', at, heldBits.left),
            move: at => pen('mouseMoved', at, heldBits.left),
            up: at => pen('mouseReleased', at, 0),
        };
    }
    throw new Error(`no such pointer: ${how}`);
}

// A press and a release at one place.
export async function press(page, how, at) {
    const p = await pointer(page, how);
    await p.down(at);
    await p.up(at);
}

// A mouse whose buttons (left, right, middle, other: the browser's back
// button, a side button) are held across moves, at page positions in CSS
// pixels. Chromium's goes through the DevTools protocol, which gives a move
// the set held, side buttons included; Firefox's through WebDriver BiDi,
// WebKit's through classic WebDriver.
const cdpButtons = { left: 'left', right: 'right', middle: 'middle', other: 'back' };
const cdpBits = { left: 1, right: 2, middle: 4, other: 8 };

export async function heldMouse(page, engine) {
    const held = new Set();
    if (engine === 'firefox' || engine === 'webkit') {
        return {
            held: () => [...held],
            move: ({ x, y }) => page.mouse.move(x, y),
            down: async button => { held.add(button); await page.mouse.down({ button }); },
            up: async button => { held.delete(button); await page.mouse.up({ button }); },
        };
    }
    const cdp = await page.context().newCDPSession(page);
    let at = { x: 0, y: 0 };
    const bits = () => [...held].reduce((sum, button) => sum + cdpBits[button], 0);
    const send = (type, button) => cdp.send('Input.dispatchMouseEvent', {
        type, x: at.x, y: at.y, button, buttons: bits(), clickCount: type === 'mouseMoved' ? 0 : 1,
    });
    return {
        held: () => [...held],
        move: async position => {
            at = position;
            await send('mouseMoved', cdpButtons[[...held][0]] ?? 'none');
        },
        down: async button => { held.add(button); await send('mousePressed', cdpButtons[button]); },
        up: async button => { held.delete(button); await send('mouseReleased', cdpButtons[button]); },
    };
}
