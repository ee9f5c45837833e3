// The page's generator makes, for a seed and a vocabulary, the list the
// desktop's makes (tests/support/randomsteps.cpp): the same draws in the
// same order. Run by ctest in the desktop build, which names the desktop's
// lister in JULIA_CATALOGUE_RANDOM_LISTER.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';

import { generate } from './randomsteps.mjs';

const lister = process.env.JULIA_CATALOGUE_RANDOM_LISTER;
if (!lister)
    throw new Error('JULIA_CATALOGUE_RANDOM_LISTER is not set: run this check through ctest in the desktop build');
const cases = [
    ['20261231', '', {}],
    ['1', 'fvdt', { fingerAndPen: false, focusAndVisibility: false, dragsLeaveTheWindow: false, tabKey: false }],
    ['18446744073709551615', 'r', { resizes: false }],
    ['7', 'fv', { fingerAndPen: false, focusAndVisibility: false }],
];

for (const [seed, without, vocabulary] of cases) {
    test(`seed ${seed} without "${without}"`, () => {
        const desktop = execFileSync(lister, [seed, '2000', without], { encoding: 'utf8' }).trimEnd().split('\n');
        const page = generate(BigInt(seed), 2000, vocabulary);
        const first = page.findIndex((line, i) => line !== desktop[i]);
        assert.equal(first, -1, `line ${first}: ${page[first]} on the page, ${desktop[first]} on the desktop`);
        assert.equal(page.length, desktop.length);
    });
}
