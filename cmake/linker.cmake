# Links with lld when it is installed, else gold: either takes a fraction of the default linker's time
# on the many test programs.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld STILLSHOT_LINKER_LLD)
if(STILLSHOT_LINKER_LLD)
    add_link_options(-fuse-ld=lld)
else()
    check_linker_flag(CXX -fuse-ld=gold STILLSHOT_LINKER_GOLD)
    if(STILLSHOT_LINKER_GOLD)
        add_link_options(-fuse-ld=gold)
    endif()
endif()
