#!/usr/bin/env python3
"""Takes the names of the shipped regions in every shipped language from
Debian's iso-codes (ISO 3166-2 and its translations) into
iso-3166-2-names.json beside this script, which generate.mjs reads, so that a
run of the generator never depends on the iso-codes installed.

    python3 iso-codes-names.py [REGION ...]

REGION is an ISO 3166-2 code ("DE-BY"); the regions already in the file are
taken again, so a new region is added by naming it once. Only names that are
really translated are kept: iso-codes gives the untranslated name where a
language has none. Forms that are no name as written (bracketed second names,
"Catalunya [Cataluña]", two names in one, "Malakka; Melaka", and names turned
round for a sorted list, "Flamande, Région") are left out and printed, for the
generator's table of exonyms to decide.
"""

import gettext
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, 'iso-3166-2-names.json')
HOLIDAYS = os.path.join(HERE, '..', '..', 'holidays')
ISO_CODES = '/usr/share/iso-codes/json/iso_3166-2.json'
LOCALE_DIR = '/usr/share/locale'

# The catalogue that holds a shipped language where its code differs.
CATALOGUE_OF = {'nb': 'nb_NO', 'pt': 'pt_BR'}


def iso_codes_version():
    try:
        return subprocess.run(['dpkg-query', '-W', '-f=${Version}', 'iso-codes'], check=True,
                              capture_output=True, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return 'unknown'


def shipped_languages():
    return sorted(set(['de', 'es', 'fr']) | {
        name for name in os.listdir(HOLIDAYS) if os.path.isdir(os.path.join(HOLIDAYS, name))})


def main(arguments):
    regions = set(arguments)
    if os.path.exists(TARGET):
        with open(TARGET, encoding='utf-8') as existing:
            regions |= set(json.load(existing)['regions'])
    with open(ISO_CODES, encoding='utf-8') as source:
        english = {entry['code']: entry['name'] for entry in json.load(source)['3166-2']}
    unknown = sorted(regions - english.keys())
    if unknown:
        sys.exit(f'not in ISO 3166-2: {" ".join(unknown)}')

    names = {}
    for language in shipped_languages():
        catalogue = gettext.translation('iso_3166-2', localedir=LOCALE_DIR,
                                        languages=[CATALOGUE_OF.get(language, language)], fallback=True)
        translated = {}
        for code in sorted(regions):
            name = catalogue.gettext(english[code])
            if name == english[code]:
                continue
            if '[' in name or ', ' in name or ';' in name:
                print(f'{language} {code}: left out "{name}"', file=sys.stderr)
                continue
            translated[code] = name
        names[language] = translated
        print(f'{language}: {len(translated)} of {len(regions)} regions translated', file=sys.stderr)

    document = {
        'source': f'Debian iso-codes {iso_codes_version()}: iso_3166-2.json and the iso_3166-2 '
                  'translations (LGPL-2.1-or-later)',
        'regions': sorted(regions),
        'english': {code: english[code] for code in sorted(regions)},
        'names': names,
    }
    with open(TARGET, 'w', encoding='utf-8') as out:
        json.dump(document, out, ensure_ascii=False, indent=1, sort_keys=True)
        out.write('\n')


if __name__ == '__main__':
    main(sys.argv[1:])
