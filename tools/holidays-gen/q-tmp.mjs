import { readFileSync } from 'node:fs';
const data = JSON.parse(readFileSync('node_modules/date-holidays/data/holidays.json','utf8'));
const wanted = process.argv.slice(2);
const counts = {};
function walk(o){ if (!o || typeof o!=='object') return; if (o.name && typeof o.name==='object' && o.name.en && wanted.includes(o.name.en)) { for (const l of ['de','fr','es']) if (o.name[l]) { const k=`${o.name.en} | ${l} | ${o.name[l]}`; counts[k]=(counts[k]||0)+1; } } for (const v of Object.values(o)) walk(v); }
walk(data);
console.log(Object.entries(counts).sort().map(([k,v])=>`${k} ${v}`).join('\n'));
