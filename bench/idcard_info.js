// The reference point for batch speed: npm's idcard package, run as a black
// box, its info() called on each number of a batch input in one loop, with
// no output at all. The whole process is timed from outside.
//   node bench/idcard_info.js FOLDER-WITH-NODE_MODULES INPUT.csv
'use strict';
const fs = require('fs');

const idcard = require(require.resolve('idcard', { paths: [process.argv[2]] }));
// The input of bench/make_batch_input: a header line, then one number a line.
const lines = fs.readFileSync(process.argv[3], 'utf8').split('\n');
let answered = 0;
for (let i = 1; i < lines.length; ++i) {
    if (lines[i] !== '' && idcard.info(lines[i]))
        ++answered;
}
if (answered === 0)
    process.exit(1); // no answer at all: the figure would mean nothing
