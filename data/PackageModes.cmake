# Run by cpack, so that the package does not depend on the umask of the one who makes it: cpack
# makes some files and folders itself, under that umask.
#
# Before packing (CPACK_PRE_BUILD_SCRIPTS): every folder in the package gets mode 0755.
# After (CPACK_POST_BUILD_SCRIPTS): the three members of each .deb, an ar archive, get mode 0644
# in their headers, as dpkg-deb writes them.
if(NOT DEFINED CPACK_PACKAGE_FILES)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
    set(folders "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
            list(APPEND folders "${entry}")
        endif()
    endforeach()
    file(CHMOD ${folders} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    return()
endif()

# An ar member's header is 60 bytes of text: the mode is 8 of them, 40 bytes in, and the size
# (10 bytes at 48) tells how far the next header is. Perl is always there: perl-base is essential.
set(set_member_modes [=[
open(my $f, '+<', $ARGV[0]) or die "$ARGV[0]: $!\n";
binmode($f);
my ($magic, $header);
read($f, $magic, 8) == 8 && $magic eq "!<arch>\n" or die "$ARGV[0]: not an ar archive\n";
while (read($f, $header, 60) == 60) {
    my $size = substr($header, 48, 10) + 0;
    seek($f, -20, 1);
    print $f '100644  ';
    seek($f, 12 + $size + $size % 2, 1);
}
close($f) or die "$ARGV[0]: $!\n";
]=])
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND perl -e "${set_member_modes}" "${package}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
