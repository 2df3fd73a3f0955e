"""Builds the Python module with the C library of a build inside it, when there is one:
DB2PARSE_LIBRARY names it, or build/lib/libdb2parse.so.1 of this source tree.  Without
one the module uses the installed libdb2parse.so.1."""
import os
import shutil

from setuptools import setup
from setuptools.command.build_py import build_py

HERE = os.path.dirname(os.path.abspath(__file__))


class BuildWithLibrary(build_py):
    def run(self):
        super().run()
        library = os.environ.get("DB2PARSE_LIBRARY") or os.path.join(HERE, "build", "lib", "libdb2parse.so.1")
        if os.path.exists(library):
            target = os.path.join(self.build_lib, "db2parse", "libdb2parse.so.1")
            shutil.copyfile(os.path.realpath(library), target)
            self.announce("db2parse: bundling " + library, level=2)


os.makedirs(os.path.join(HERE, "build", "python"), exist_ok=True)
# setuptools' own build folder goes beside CMake's outputs, not into build/lib.
setup(cmdclass={"build_py": BuildWithLibrary}, options={"build": {"build_base": "build/python"},
                                                         "egg_info": {"egg_base": "build/python"}})
