# Sanitizers apply to the whole tree so that libraries and tests agree on the runtime.
if(KALVORAN_SANITIZE)
  add_compile_options(-fsanitize=${KALVORAN_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${KALVORAN_SANITIZE})
endif()
