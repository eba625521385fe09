"""vCards as Python's vobject writes and reads them, for the client import test.

  vobject_cards.py write FILE   writes two vCards 3.0 built with vobject
  vobject_cards.py read FILE    prints each card of FILE as vobject reads it:
                                one line per field, NAME=repr(value)
"""
import sys

import vobject


def write(path):
    zoe = vobject.vCard()
    zoe.add('fn').value = 'Zo\u00eb \u00c5ngstr\u00f6m'
    zoe.add('n').value = vobject.vcard.Name(family='\u00c5ngstr\u00f6m', given='Zo\u00eb')
    zoe.add('org').value = ['Sm\u00f6rg\u00e5s AB', 'Sales']
    adr = zoe.add('adr')
    adr.value = vobject.vcard.Address(street='Storgatan 1', extended='Box 7', city='Malm\u00f6',
                                      region='SK', code='211 22', country='Sweden')
    adr.type_param = 'WORK'
    for number, kind in (('+46 40 123', 'WORK'), ('+46 70 555', 'CELL'), ('+46 40 124', 'FAX'),
                         ('+46 40 999', 'HOME')):
        tel = zoe.add('tel')
        tel.value = number
        tel.type_param = kind
    zoe.add('email').value = 'zoe@example.com'
    zoe.add('note').value = ('Met at the fair, 2026; prefers e-mail \u2013 or a letter to the Malm\u00f6 office,'
                             ' which is open\non weekdays')
    bo = vobject.vCard()
    bo.add('fn').value = 'Bo'
    bo.add('n').value = vobject.vcard.Name(given='Bo')
    with open(path, 'w', encoding='utf-8', newline='') as f:
        f.write(zoe.serialize() + bo.serialize())


def read(path):
    with open(path, encoding='utf-8', newline='') as f:
        for card in vobject.readComponents(f.read()):
            print('card')
            for line in card.getChildren():
                value = line.value
                if line.name == 'ADR':
                    value = [value.box, value.extended, value.street, value.city, value.region, value.code]
                types = ','.join(line.params.get('TYPE', []))
                print('%s%s=%r' % (line.name, ';' + types if types else '', value))


if __name__ == '__main__':
    {'write': write, 'read': read}[sys.argv[1]](sys.argv[2])
