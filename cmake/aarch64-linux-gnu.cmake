# Cross build for aarch64 Linux with Debian's cross compiler, against the arm64 libraries that
# multiarch installs beside the host's (scripts/install-cross-deps.sh arm64). The tests run under
# qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and packages of the target only; programs (moc and the other Qt tools) of the host.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Without -L: the program then loads through the arm64 libc's own loader, which multiarch puts at
# /lib/ld-linux-aarch64.so.1. With the cross toolchain's loader under -L, Qt spins at its first
# thread.
find_program(QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64})
