#!/usr/bin/env python3
"""The list of functions the page instruments: every function from which a wait can be reached,
through direct calls, constant function pointers, parameters of merged functions and calls of a
type, and none from which it cannot. Usage: asyncify_only_test.py TOOL"""
import os
import sys
import tempfile
import types
import unittest

# The tool is a script without an extension: its code is run as a module of its own.
TOOL = sys.argv.pop(1)
tool = types.ModuleType('asyncify_only')
with open(TOOL, encoding='utf-8') as source:
    exec(compile(source.read(), TOOL, 'exec'), tool.__dict__)

# As wasm-dis prints a module: one space a level, one expression a line.
MODULE = r'''(module
 (type $i32_=>_i32 (func (param i32) (result i32)))
 (type $none_=>_none (func))
 (import "env" "__asyncjs__varnok_wait_for_event" (func $varnok_wait_for_event (param i32 i32)))
 (import "env" "invoke_ii" (func $invoke_ii (param i32 i32) (result i32)))
 (import "env" "invoke_v" (func $invoke_v (param i32)))
 (import "env" "varnok_present" (func $varnok_present (param i32)))
 (elem (i32.const 1) $waits\28int\29 $quiet\28int\29 $quietVoid\28\29)
 (export "main" (func $main))
 (func $waits\28int\29 (param $0 i32) (result i32)
  (call $varnok_wait_for_event
   (local.get $0)
   (i32.const 0)
  )
  (local.get $0)
 )
 (func $quiet\28int\29 (param $0 i32) (result i32)
  (call $varnok_present
   (local.get $0)
  )
  (local.get $0)
 )
 (func $quietVoid\28\29
  (nop)
 )
 (func $callsWithoutOperands
  (drop
   (call $bare)
  )
 )
 (func $bare (result i32)
  (call $waits\28int\29
   (i32.const 1)
  )
 )
 (func $invokesWaits (param $0 i32) (result i32)
  (call $invoke_ii
   (i32.const 1)
   (local.get $0)
  )
 )
 (func $invokesQuiet (param $0 i32) (result i32)
  (call $invoke_ii
   (i32.const 2)
   (local.get $0)
  )
 )
 (func $byn$mgfn-shared$quietOnes (param $0 i32) (param $1 i32) (result i32)
  (call_indirect (type $i32_=>_i32)
   (local.get $0)
   (local.get $1)
  )
 )
 (func $thunkQuiet (param $0 i32) (result i32)
  (call $byn$mgfn-shared$quietOnes
   (local.get $0)
   (i32.const 2)
  )
 )
 (func $byn$mgfn-shared$oneWaits (param $0 i32) (param $1 i32) (result i32)
  (call_indirect (type $i32_=>_i32)
   (local.get $0)
   (local.get $1)
  )
 )
 (func $thunkOfWaits (param $0 i32) (result i32)
  (call $byn$mgfn-shared$oneWaits
   (local.get $0)
   (i32.const 1)
  )
 )
 (func $thunkOfQuiet (param $0 i32) (result i32)
  (call $byn$mgfn-shared$oneWaits
   (local.get $0)
   (i32.const 2)
  )
 )
 (func $pointerAssigned (param $0 i32) (param $1 i32) (result i32)
  (local.set $1
   (i32.load
    (local.get $1)
   )
  )
  (call_indirect (type $i32_=>_i32)
   (local.get $0)
   (local.get $1)
  )
 )
 (func $callsAssigned (result i32)
  (call $pointerAssigned
   (i32.const 0)
   (i32.const 2)
  )
 )
 (func $pointerFromMemory (param $0 i32) (result i32)
  (call_indirect (type $i32_=>_i32)
   (local.get $0)
   (i32.load offset=8
    (i32.load
     (local.get $0)
    )
   )
  )
 )
 (func $voidPointer (param $0 i32)
  (call_indirect (type $none_=>_none)
   (local.get $0)
  )
 )
 (func $invokesVoidPointer (param $0 i32)
  (call $invoke_v
   (local.get $0)
  )
 )
 (func $main (result i32)
  (call $thunkQuiet
   (i32.const 0)
  )
 )
)
'''

WAITING = {
    'waits\\28int\\29',  # calls the import that waits
    'bare', 'callsWithoutOperands',  # a call with no operands is still a call
    'invokesWaits',  # a constant pointer through invoke_
    'byn$mgfn-shared$oneWaits', 'thunkOfWaits', 'thunkOfQuiet',  # one caller passes the waiting one
    'pointerAssigned', 'callsAssigned',  # an assigned parameter can point anywhere of its type
    'pointerFromMemory',  # so can a pointer from memory
}


class Listing(unittest.TestCase):
    def suspending(self, text):
        module = tool.Module()
        module.read(text.splitlines(keepends=True))
        return set(tool.CallGraph(module).suspending({'varnok_wait_for_event'}))

    def test_every_function_that_reaches_a_wait_and_no_other(self):
        self.assertEqual(self.suspending(MODULE), WAITING)

    def test_a_merged_function_in_the_table_takes_any_pointer_of_its_type(self):
        # Called from anywhere through the table, its pointer parameter is not known.
        text = MODULE.replace('$quietVoid\\28\\29)', '$quietVoid\\28\\29 $byn$mgfn-shared$quietOnes)')
        text = text.replace(' (type $none_=>_none (func))',
                            ' (type $none_=>_none (func))\n'
                            ' (type $i32_i32_=>_i32 (func (param i32 i32) (result i32)))')
        self.assertIn('byn$mgfn-shared$quietOnes', self.suspending(text))

    def test_the_list_names_functions_as_the_optimiser_reads_them(self):
        cases = [
            ('waits\\28int\\29', 'waits(int)'),
            ('f\\28std::pair<int\\2c\\20int>\\29', 'f(std::pair<int, int>)'),
            # Brackets of an operator would unbalance the list's bracket counting.
            ('std::ostream::operator<<\\28int\\29', 'std::ostream::operator*(int)'),
            ('a::operator->\\28\\29\\20const', 'a::operator*() const'),
            ('a::operator\\28\\29\\28\\29', 'a::operator()()'),
        ]
        for name, entry in cases:
            with self.subTest(name=name):
                self.assertEqual(tool.list_entry(name), entry)

    def test_the_imports_that_wait_come_from_the_interleaved_report(self):
        with tempfile.TemporaryDirectory() as directory:
            disassembly = os.path.join(directory, 'page.wat')
            report = os.path.join(directory, 'report')
            output = os.path.join(directory, 'list')
            with open(disassembly, 'w') as out:
                out.write(MODULE)
            with open(report, 'w') as out:
                out.write('[asyncify] invoke_ii is an import that can change the state\n'
                          '[asyncify] [asyncify] f can change the state due to initial scan\n'
                          'g can change the state due to initial scan[asyncify] '
                          'varnok_wait_for_event is an import that can change the state\n')
            sys.argv = ['asyncify-only', 'list', disassembly, report, output]
            tool.main()
            with open(output) as listed:
                self.assertIn('waits(int)', listed.read().split(','))
            with open(report, 'w') as out:
                out.write('[asyncify] varnok_sleep is an import that can change the state\n')
            with self.assertRaises(SystemExit):
                tool.main()


if __name__ == '__main__':
    unittest.main()
