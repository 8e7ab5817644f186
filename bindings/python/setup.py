"""Builds the exchange library's C interface with CMake and puts it inside the
package, so that `import jwwgaibu` finds it. A library already built can be
given instead: JWWGAIBU_C_LIBRARY=path."""
import os
import shutil
import subprocess
import sys

from setuptools import Distribution, setup
from setuptools.command.build_py import build_py

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
NAME = "jwwgaibu.dll" if sys.platform == "win32" else "libjwwgaibu_c.so"


def built_library(build_temp: str) -> str:
    given = os.environ.get("JWWGAIBU_C_LIBRARY")
    if given:
        return given
    build = os.path.join(build_temp, "jwwgaibu-c")
    options = ["-DCMAKE_BUILD_TYPE=Release", "-DPELNO_BUILD_APP=OFF", "-DPELNO_BUILD_TOOLS=OFF",
               "-DPELNO_BUILD_TESTS=OFF", "-DPELNO_BUILD_BENCH=OFF", "-DPELNO_INSTALL=OFF"]
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    subprocess.run(["cmake", "-S", SOURCE, "-B", build, *generator, *options], check=True)
    subprocess.run(["cmake", "--build", build, "--target", "jwwgaibu_c"], check=True)
    for folder, _, files in os.walk(build):
        if NAME in files:
            return os.path.join(folder, NAME)
    raise RuntimeError(f"the build made no {NAME}")


class BuildWithLibrary(build_py):
    def run(self) -> None:
        super().run()
        target = os.path.join(self.build_lib, "jwwgaibu", NAME)
        shutil.copyfile(built_library(self.get_finalized_command("build").build_temp), target)


class BinaryDistribution(Distribution):
    """The package holds a compiled library: its wheel is for one platform."""

    def has_ext_modules(self) -> bool:
        return True


setup(cmdclass={"build_py": BuildWithLibrary}, distclass=BinaryDistribution)
